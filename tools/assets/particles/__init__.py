"""Particle family: writes every particle row of the manifest as a property list with the
emitter keys the engine reads, and the small PNG textures the lists name.

Plugs into the asset driver as build(out_dir, rows); also runs on its own:
    python3 -m tools.assets.particles --out assets/gen
"""
import os
import subprocess
from xml.sax.saxutils import escape

from .effects import BASE, EFFECTS
from .textures import TEXTURES

try:
    from ..family_cli import Stamps, source_digest
except ImportError:  # imported by the driver as a top-level package
    from family_cli import Stamps, source_digest

KINDS = ("particle",)
_COLOR_KEYS = ("Red", "Green", "Blue", "Alpha")


class ParticleError(RuntimeError):
    pass


def settings(name):
    """The full key set of one effect: its own values over the shared defaults."""
    if name not in EFFECTS:
        raise ParticleError("no emitter settings for %r" % name)
    s = dict(BASE)
    s.update(EFFECTS[name])
    return s


def _value(v):
    if isinstance(v, int) and not isinstance(v, bool):
        return "<integer>%d</integer>" % v
    return "<real>%s</real>" % repr(float(v))


def plist_text(s):
    entries = []

    def put(key, value_xml):
        entries.append("\t<key>%s</key>\n\t%s" % (key, value_xml))

    for key in sorted(s):
        v = s[key]
        if key == "blend":
            put("blendFuncSource", _value(int(v[0])))
            put("blendFuncDestination", _value(int(v[1])))
        elif key.endswith("Color") or key.endswith("ColorVariance"):
            head = key[: -len("Variance")] if key.endswith("Variance") else key
            tail = "Variance" if key.endswith("Variance") else ""
            for comp, c in zip(_COLOR_KEYS, v):
                put(head + tail + comp, _value(float(c)))
        elif key == "textureFileName":
            put(key, "<string>%s</string>" % escape(v))
        elif key in ("maxParticles", "emitterType"):
            put(key, _value(int(v)))
        else:
            put(key, _value(float(v)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n%s\n</dict>\n</plist>\n' % "\n".join(entries))


def write_text(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def render_texture(out_dir, name):
    svg, size = TEXTURES[name]
    dest = os.path.join(out_dir, name)
    proc = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", "-o", dest + ".tmp"],
                          input=svg.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise ParticleError("rsvg-convert failed for %s: %s" % (name, proc.stderr.decode(errors="replace")))
    os.replace(dest + ".tmp", dest)


def build(out_dir, rows):
    names = [r["name"] for r in rows if r.get("kind") in KINDS]
    unknown = sorted(n for n in names if n not in EFFECTS)
    os.makedirs(out_dir, exist_ok=True)
    stamps = Stamps(out_dir, "particles")
    needed = set()
    for name in names:
        if name in unknown:
            continue
        s = settings(name)
        tex = s["textureFileName"]
        if tex not in TEXTURES:
            raise ParticleError("%s names texture %s, which no recipe draws" % (name, tex))
        needed.add(tex)
        text = plist_text(s)
        digest = source_digest(text)
        if not stamps.fresh(out_dir, name, digest):
            write_text(os.path.join(out_dir, name), text)
            stamps.mark(name, digest)
    for tex in sorted(needed):
        digest = source_digest(TEXTURES[tex][0], str(TEXTURES[tex][1]))
        if not stamps.fresh(out_dir, tex, digest):
            render_texture(out_dir, tex)
            stamps.mark(tex, digest)
    stamps.save()
    if unknown:
        raise ParticleError("particle rows without emitter settings: " + ", ".join(unknown))
