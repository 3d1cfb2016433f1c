"""Font family: copies the game's three TrueType faces from Debian font packages under the names
the game loads. A face that is not TrueType (an OpenType/CFF file) is refused, not converted.

Plugs into the asset driver as build(out_dir, rows); also runs on its own:
    python3 -m tools.assets.fonts --out assets/gen
"""
import os
import shutil
import sys

KINDS = ("font",)
# name the game uses -> (Debian package, file it installs)
SOURCES = {
    "fonts/arial.ttf": ("fonts-liberation", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
    "digital-7.ttf": ("fonts-dseg", "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf"),
    # Comic Neue, the first choice, ships only OpenType (CFF) files; Comfortaa is a rounded, friendly TTF.
    "debussy.ttf": ("fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"),
}
_TRUETYPE_TAGS = (b"\x00\x01\x00\x00", b"true")


class FontError(RuntimeError):
    pass


def is_truetype(path):
    with open(path, "rb") as f:
        return f.read(4) in _TRUETYPE_TAGS


def same_file(a, b):
    if not os.path.isfile(b) or os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def build(out_dir, rows):
    problems = []
    for row in rows:
        name = row["name"]
        if row.get("kind") not in KINDS:
            continue
        if name not in SOURCES:
            problems.append("%s: no source face chosen" % name)
            continue
        package, src = SOURCES[name]
        if not os.path.isfile(src):
            problems.append("%s: %s missing; install the Debian package %s (scripts/setup.sh does)"
                            % (name, src, package))
            continue
        if not is_truetype(src):
            problems.append("%s: %s is not a TrueType file" % (name, src))
            continue
        dest = os.path.join(out_dir, name)
        if same_file(src, dest):  # incremental: an identical copy is already there
            continue
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(src, dest + ".tmp")
        os.replace(dest + ".tmp", dest)
    if problems:
        raise FontError("fonts not built:\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from family_cli import standalone_main
    sys.exit(standalone_main("fonts", build, KINDS))
