import sys

from . import build
from ..family_cli import standalone_main

if __name__ == "__main__":
    sys.exit(standalone_main("sounds", build, ("sound", "music")))
