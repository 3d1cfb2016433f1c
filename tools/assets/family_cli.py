"""Running one asset family on its own (sounds, particles, fonts), without the driver:
reads its manifest file, builds its rows into the output folder and prints count, time and size."""
import argparse
import csv
import os
import sys
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COLUMNS = ["name", "kind", "width", "height", "why"]


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
        header = next(reader, None)
        if header != COLUMNS:
            raise ValueError("%s: header must be %s" % (path, "\\t".join(COLUMNS)))
        return [dict(zip(COLUMNS, r)) for r in reader if r]


def standalone_main(family, build, kinds, argv=None):
    ap = argparse.ArgumentParser(description="Build the %s of the manifest." % family)
    ap.add_argument("--out", default=os.path.join(REPO, "assets", "gen"))
    ap.add_argument("--manifest", default=os.path.join(REPO, "assets", "manifest", family + ".tsv"))
    args = ap.parse_args(argv)
    rows = [r for r in read_rows(args.manifest) if r["kind"] in kinds]
    os.makedirs(args.out, exist_ok=True)
    start = time.monotonic()
    try:
        build(args.out, rows)
    except Exception as e:  # report and fail; the message names what is missing
        print("%s: %s" % (family, e), file=sys.stderr)
        return 1
    seconds = time.monotonic() - start
    size = sum(os.path.getsize(os.path.join(args.out, r["name"])) for r in rows
               if os.path.exists(os.path.join(args.out, r["name"])))
    print("%s: %d files, %.1f s, %.2f MB" % (family, len(rows), seconds, size / 1e6))
    return 0


class Stamps:
    """Remembers, per output file, the hash of what made it; a file is rebuilt only when it is
    missing or its recipe hash changed. Kept as a small JSON file in the output folder."""

    def __init__(self, out_dir, family):
        import json
        self._json = json
        self.path = os.path.join(out_dir, ".%s-stamps.json" % family)
        try:
            with open(self.path, encoding="utf-8") as f:
                self.data = json.load(f)
            if not isinstance(self.data, dict):
                self.data = {}
        except (OSError, ValueError):
            self.data = {}

    def fresh(self, out_dir, name, digest):
        return self.data.get(name) == digest and os.path.isfile(os.path.join(out_dir, name))

    def mark(self, name, digest):
        self.data[name] = digest

    def save(self):
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            self._json.dump(self.data, f, indent=0, sort_keys=True)
        os.replace(tmp, self.path)


def source_digest(*parts):
    """Hash of the given source files (paths) and extra strings."""
    import hashlib
    h = hashlib.sha256()
    for p in parts:
        if os.path.isfile(p):
            with open(p, "rb") as f:
                h.update(f.read())
        else:
            h.update(str(p).encode())
        h.update(b"\0")
    return h.hexdigest()


def package_sources(package_dir):
    return sorted(os.path.join(package_dir, f) for f in os.listdir(package_dir) if f.endswith(".py"))
