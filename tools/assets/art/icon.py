"""The program's icon for desktop menus, one PNG per usual icon size: the mother and her baby on a
rounded tile. At 32 px and below only the baby's face is drawn, so it still reads as a face."""
from . import mom
from .kit import C, Family, doc, face_skin, fit, hair_baby, heart, lin_grad, lips, rect
from .menus import BABY  # the title screen's baby face

FAMILY = Family("icon")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
TILE = 512  # nominal drawing size


def baby_face():
    return face_skin(BABY, brows=False) + hair_baby(BABY) + lips(BABY, "happy")


def mother_face():
    return mom.face() + mom.hair() + lips(mom.FACE, "happy")


def tile(size, *parts):
    edge = max(2, TILE // size)  # a one-pixel border at any size
    return doc(size, size,
               fit(rect(edge, edge, TILE - 2 * edge, TILE - 2 * edge, "url(#tile)", r=TILE * 0.2, sw=edge * 2)
                   + "".join(parts), TILE, TILE, size, size),
               defs=lin_grad("tile", "#ffe3ee", "#bfe9ff"))


@FAMILY.pattern("care-game-icon-%d.png", SIZES)
def icon(w, h, size):
    if size <= 32:
        return tile(size, fit(baby_face(), BABY.w, BABY.h, 460, 460, 26, 36))
    return tile(size,
                fit(mother_face(), mom.FACE.w, mom.FACE.h, 330, 370, 20, 14),
                fit(baby_face(), BABY.w, BABY.h, 250, 250, 240, 240),
                heart(410, 110, 90, C["red"], sw=6))
