"""Level 5, baby care: the nursery, the baby on the mat (layers shared with level 6), diapers,
dustbin, powder, diaper-making popup, injuries and cream, oil, pacifiers, headphones, thumbnails.

Targets on the baby (game points): powder spots at the hips and tummy (y 399..488), injuries at
(300,474) left side, (416,495) chest, (374,442) tummy, (493,303) right knee; the injury scrape is
drawn 12 left of and 10 below each injury's centre, where its cream (anchored at its top right
corner 11/8 up-right of the injury) lands. Oil at (385,436), pacifier at the mouth (384,562),
headphones over the head at (384,711)."""
from . import baby as b
from .baby import on_canvas, sy
from .kit import (C, INK, Family, circle, doc, ellipse, fit, ground_shadow, group, line, panel_slot, path, rect,
                  shade, shine, sparkle, star)

FAMILY = Family("babycare")
img = FAMILY.image

SCRAPE = (-12, -10)   # scrape centre relative to the injury's position (game axes)


@img("BCV_BG.png")
def nursery(w, h):
    mat_top = sy(430)
    return doc(w, h,
               rect(0, 0, w, h, "url(#wall)", stroke=None),
               *[rect(x, 0, 26, mat_top, "#ffffff", stroke=None, opacity=0.25) for x in range(24, w, 80)],
               # window with a moon and stars, curtains
               rect(520, 90, 200, 220, C["white"], r=20),
               rect(536, 106, 168, 188, "#3d5a99", r=12, sw=3),
               circle(650, 160, 26, C["yellow"], sw=3), circle(662, 150, 22, "#3d5a99", stroke=None),
               *[star(x, y, 8, C["yellow"], sw=2) for x, y in ((570, 140), (600, 240), (680, 260))],
               path("M510,80 L560,80 Q540,200 570,330 L510,330 Z", C["pink"], sw=3),
               path("M730,80 L680,80 Q700,200 670,330 L730,330 Z", C["pink"], sw=3),
               # a shelf with a teddy and blocks
               rect(40, 220, 230, 16, C["wood"], r=6),
               circle(90, 190, 26, C["brown"]), circle(72, 166, 10, C["brown"]), circle(108, 166, 10, C["brown"]),
               circle(84, 186, 3.5, INK, stroke=None), circle(96, 186, 3.5, INK, stroke=None),
               ellipse(90, 198, 9, 6, shade(C["brown"], 1.4), stroke=None),
               rect(160, 180, 40, 40, C["sky"], r=6, sw=3), rect(206, 180, 40, 40, C["yellow"], r=6, sw=3),
               rect(183, 140, 40, 40, C["green"], r=6, sw=3),
               # the soft mat the baby sits on; things stand on it up to y 430
               rect(-20, mat_top, w + 40, h - mat_top + 20, C["mint"], r=40),
               rect(20, mat_top + 30, w - 40, h - mat_top - 60, shade(C["mint"], 1.15), r=30, stroke=None),
               *[circle(x, y, 8, "#ffffff", stroke=None, opacity=0.7)
                 for x in range(70, w, 110) for y in (mat_top + 90, mat_top + 260)],
               defs='<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3e0"/>'
                    '<stop offset="1" stop-color="#ffe1ec"/></linearGradient>')


# ---------------------------------------------------------------- the baby's layers

@img("BCV_C_Body_Empty.png")
def body(w, h):
    return doc(w, h, b.care_layer(b.care_body()))


@img("BCV_C_White.png")
def eye_white(w, h):
    return doc(w, h, b.care_layer(b.white(b.CARE), at=b.CARE_WHITE_AT))


@img("BCV_C_Lens.png")
def eye_lens(w, h):
    return doc(w, h, b.care_layer(b.lens(b.CARE), at=b.CARE_LENS_AT))


@img("BCV_C_Face.png")
def face(w, h):
    return doc(w, h, b.care_layer(b.head(b.CARE)))


@img("BCV_C_Close_Eye.png")
def eyelids(w, h):
    return doc(w, h, b.care_layer(b.lids(b.CARE)))


@FAMILY.pattern("BCV_C_%s_Lip.png", ("Normal", "Happy", "Sad"))
def lips(w, h, k):
    return doc(w, h, b.care_layer(b.mouth(b.CARE, k.lower() if k != "Normal" else "normal")))


@img("BVC_C_Flower.png")
def flower(w, h):
    # Covers the baby's lap while the diaper is off; hidden under the diaper otherwise.
    cx, cy, r = w / 2, h / 2 + 4, min(w, h) * 0.2
    petals = "".join(circle(cx + r * 1.2 * dx, cy + r * 1.0 * dy, r, C["pink"], sw=3)
                     for dx, dy in ((-1, -0.35), (1, -0.35), (-0.62, 0.8), (0.62, 0.8), (0, -1)))
    return doc(w, h, ellipse(cx, h - 10, w * 0.46, 8, C["green"], sw=3), petals, circle(cx, cy, r * 0.8, C["yellow"], sw=3))


@img("BCV_Char_Dyper.png")
def used_diaper(w, h):
    return doc(w, h, b.diaper(w, h, fresh=False))


@img("BCV_Char_DyperNew.png")
def new_diaper(w, h):
    return doc(w, h, b.diaper(w, h, fresh=True))


# ---------------------------------------------------------------- dustbin

# Opening ellipse in the 182x200 bin canvas. At (34, 330) the canvas starts at x -57: the bin is
# drawn in its right part (x 61..173, on screen from 4) and its opening still holds local x 91,
# where the thrown diaper drops in.
BIN_MOUTH = (117, 34, 56, 14)


@img("BCV_DustBeen.png")
def bin_front(w, h):
    cx, cy, rx, ry = BIN_MOUTH
    return doc(w, h, path(f"M{cx - rx},{cy} L{cx - rx + 14},{h - 8} Q{cx},{h + 2} {cx + rx - 14},{h - 8} L{cx + rx},{cy} "
                          f"A{rx},{ry} 0 0 1 {cx - rx},{cy} Z", C["green"]),
               path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy}", "none", stroke=shade(C["green"], 0.7), sw=10),
               path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy}", "none", sw=4),
               *[line(cx + dx, cy + 40, cx + dx * 0.86, h - 24, stroke=shade(C["green"], 0.8), sw=6) for dx in (-40, 0, 40)],
               rect(cx - 30, h - 20, 60, 14, C["dark"], r=6, sw=3),
               shine(cx - rx + 30, cy + 60, 8, 30, opacity=0.4))


@img("BCV_DustBeenBack.png")
def bin_back(w, h):
    cx, cy, rx, ry = BIN_MOUTH
    # the lid swung open behind, and the dark inside of the opening
    return doc(w, h, path(f"M{cx - rx + 6},{cy - 2} L{cx - rx + 20},{cy - 30} L{cx + rx - 20},{cy - 30} L{cx + rx - 6},{cy - 2} Z",
                          shade(C["green"], 1.15), transform=f"rotate(-8 {cx} {cy})"),
               ellipse(cx, cy, rx, ry, shade(C["green"], 0.5)))


# ---------------------------------------------------------------- powder

def powder_bottle(w, h):
    """Tilted powder bottle for 158 x 180; its nozzle at (9, 148) (9/32 from the bottom left),
    where the powder particle is and the sprinkle patch (70 left of the finger) lands."""
    s = min(w / 158, h / 180)
    return group(group(rect(40, 10, 80, 130, C["white"], r=26),
                       rect(40, 60, 80, 50, C["sky"], stroke=None),
                       star(80, 85, 16, C["yellow"], sw=3),
                       rect(40, 10, 80, 130, "none", r=26),
                       path("M54,140 L106,140 L96,168 L64,168 Z", C["pink"]),
                       rect(70, 166, 20, 12, C["white"], r=3, sw=3),
                       shine(56, 40, 6, 18, opacity=0.6),
                       transform="rotate(40 80 100) translate(-28,-16)"),
                 transform=f"scale({s:.3f})")


@img("BCV_Powder.png")
def powder_spot(w, h):
    cx, cy = w / 2, h / 2
    return doc(w, h, ellipse(cx, cy, w * 0.45, h * 0.42, "#ffffff", stroke=None, opacity=0.85),
               ellipse(cx - w * 0.12, cy - h * 0.08, w * 0.22, h * 0.2, "#ffffff", stroke=None),
               *[circle(cx + w * dx, cy + h * dy, 3, "#ffffff", stroke=C["grey"], sw=1)
                 for dx, dy in ((-0.4, -0.4), (0.42, -0.3), (0.38, 0.38), (-0.36, 0.4), (0.05, -0.46))])


@img("Hand.png")
def rub_hand(w, h):
    s = min(w / 110, h / 120)
    fingers = "".join(rect(x, y, 18, 50, C["skin"], r=9, transform=f"rotate({a} {x + 9} {y + 46})")
                      for x, y, a in ((16, 20, -14), (36, 8, -4), (56, 8, 4), (74, 18, 14)))
    return doc(w, h, group(fingers, path("M14,62 L8,44 C4,34 16,30 22,40 L30,56 Z", C["skin"]),
                           rect(18, 50, 76, 62, C["skin"], r=28),
                           path("M40,70 q16,10 32,0", "none", stroke=C["skin_dark"], sw=3),
                           transform=f"translate({(w - 110 * s) / 2:.1f},{(h - 120 * s) / 2:.1f}) scale({s:.3f})"))


# ---------------------------------------------------------------- diaper making popup

RAW_AT, RAW_SIZE = (384, 512), (640, 420)
MAKE_AT, MAKE_SIZE = (383, 585), (300, 220)


def _pad(cx, cy, w, h):
    return (path(f"M{cx - w / 2},{cy - h / 2} L{cx + w / 2},{cy - h / 2} C{cx + w * 0.42},{cy + h * 0.3} {cx + w * 0.2},{cy + h / 2} "
                 f"{cx},{cy + h / 2} C{cx - w * 0.2},{cy + h / 2} {cx - w * 0.42},{cy + h * 0.3} {cx - w / 2},{cy - h / 2} Z", C["white"]) +
            rect(cx - w / 2, cy - h / 2, w, h * 0.16, C["sky"], sw=3) +
            path(f"M{cx - w * 0.3},{cy + h * 0.05} Q{cx},{cy + h * 0.25} {cx + w * 0.3},{cy + h * 0.05}", "none", stroke=C["sky"], sw=5) +
            "".join(circle(cx + w * dx, cy + h * dy, 6, C["pink"], stroke=None) for dx, dy in ((-0.15, -0.1), (0, 0), (0.15, -0.1))))


def _tab(cx, cy, side):
    s = side
    return (path(f"M{cx - s * 34},{cy - 28} L{cx + s * 20},{cy - 22} Q{cx + s * 40},{cy} {cx + s * 20},{cy + 22} "
                 f"L{cx - s * 34},{cy + 28} Z", C["sky"]) +
            rect(cx + s * 8 - 12, cy - 14, 24, 28, C["yellow"], r=6, sw=3))


@FAMILY.pattern("BVC_DyperRaw_Part_%d.png", (1, 2, 3))
def raw_part(w, h, k):
    # Each part lies on its own tap zone: pad at (380,409), left tab (155,632), right tab (610,631).
    at = {1: (380, 409), 2: (155, 632), 3: (610, 631)}[k]
    x, y = at[0], sy(at[1])
    shape = {1: lambda: _pad(x, y, 170, 110),
             2: lambda: group(_tab(0, 0, 1), transform=f"translate({x},{y}) scale(1.5)"),
             3: lambda: group(_tab(0, 0, -1), transform=f"translate({x},{y}) scale(1.5)")}[k]()
    return doc(w, h, on_canvas(circle(x, y, 86, "#ffffff", opacity=0.55, stroke=C["sky"], sw=4) + shape,
                               *RAW_AT, *RAW_SIZE))


@FAMILY.pattern("BVC_Dyper_Make_%d.png", (0, 1, 2, 3))
def diaper_make(w, h, k):
    # Stage 0 is empty: this node is on screen over the baby from the start of the level.
    cx, cy = w / 2, h / 2 + 6
    parts = []
    if k >= 2:
        parts.append(_tab(cx - 118, cy - 20, -1))
    if k >= 3:
        parts.append(_tab(cx + 118, cy - 20, 1))
    if k >= 1:
        parts.append(_pad(cx, cy, 200, 140))
    if k == 3:
        parts.append(sparkle(cx + 90, cy - 70, 14))
    return doc(w, h, *parts)


# ---------------------------------------------------------------- injuries and cream

def cream_tube(w, h):
    """Tube lying with its cap at the lower left: the nozzle at (20, h - 40), 60 left of and 40
    above the finger (anchor bottom centre) where the cream patch is tested."""
    s = min(w / 160, h / 150)
    return group(path("M40,94 L136,20 L152,40 L62,118 Z", C["white"]),
                 path("M128,26 L150,10 L160,30 L146,42 Z", C["steel"], sw=3),
                 path("M40,94 L62,118 L40,126 L24,108 Z", C["pink"], sw=3),
                 rect(8, 106, 22, 16, C["pink"], r=4, sw=3, transform="rotate(-40 19 114)"),
                 path("M70,84 L118,46", "none", stroke=C["pink"], sw=8),
                 heart(96, 70, 18),
                 transform=f"translate({(w - 160 * s) / 2:.1f},{h - 150 * s:.1f}) scale({s:.3f})")


def heart(cx, cy, size, fill=None):
    from .kit import heart as _heart
    return _heart(cx, cy, size, fill or C["red"], sw=2.5)


@img("BCV_Skin_Injury.png")
def injury(w, h):
    x, y = w / 2 + SCRAPE[0], h / 2 - SCRAPE[1]
    return doc(w, h, ellipse(x, y, 17, 13, "#ff8f8f", stroke="#e25c5c", sw=3, opacity=0.95),
               *[line(x - 9 + i * 6, y - 6, x - 4 + i * 6, y + 6, stroke="#d84a4a", sw=2.5) for i in range(3)])


@img("BCV_Skin_InjuryCream.png")
def injury_cream(w, h):
    # Anchored at its top right corner (11, 8) up-right of the injury: the blob sits on the scrape.
    x, y = w - 11 + SCRAPE[0], 8 - SCRAPE[1]
    return doc(w, h, ellipse(x, y, 19, 15, "#fff8fb", stroke="#f4c6d6", sw=3),
               path(f"M{x - 8},{y - 2} q4,-6 8,0 q4,6 8,0", "none", stroke="#f9d9e4", sw=4))


@img("MCV_Injection_Hint.png")
def injury_hint(w, h):
    x, y = w / 2 + SCRAPE[0], h / 2 - SCRAPE[1]
    r = min(w, h) / 2 - 14
    return doc(w, h, circle(x, y, r, "none", stroke="#ffffff", sw=9, opacity=0.9),
               circle(x, y, r, "none", stroke=C["orange"], sw=5, stroke_dasharray="10 7"))


# ---------------------------------------------------------------- oil

def oil_bottle(w, h, pouring=False):
    """A round oil bottle for 130 x 160 with its spout at the top left (25, 16): tipped by -40 at
    (508, 435) it pours at (385, 520) where the oil drop starts."""
    s = min(w / 130, h / 160)
    parts = [path("M18,14 L40,14 L52,40 L40,48 Z", C["white"], sw=3),
             path("M44,38 C30,50 20,70 20,96 C20,140 40,156 70,156 C100,156 120,140 120,96 C120,62 100,40 70,36 Z", C["gold"]),
             rect(40, 80, 60, 46, C["white"], r=10, sw=3),
             path("M70,92 C60,104 62,116 70,116 C78,116 80,104 70,92 Z", C["orange"], sw=2.5),
             shine(40, 70, 6, 16, opacity=0.6)]
    if pouring:
        parts.append(path("M22,12 C16,4 22,-2 28,4 C32,8 30,14 22,12 Z", C["gold"], sw=2.5))
    return group(*parts, transform=f"translate({(w - 130 * s) / 2:.1f},{h - 160 * s:.1f}) scale({s:.3f})")


@img("BCV_OilDrop.png")
def oil_drop(w, h):
    return doc(w, h, path(f"M{w / 2},2 C{w * 0.2},{h * 0.45} 2,{h * 0.62} {w * 0.12},{h * 0.82} C{w * 0.3},{h - 2} "
                          f"{w * 0.7},{h - 2} {w * 0.88},{h * 0.82} C{w - 2},{h * 0.62} {w * 0.8},{h * 0.45} {w / 2},2 Z",
                          C["gold"], sw=3), shine(w * 0.38, h * 0.62, w * 0.1, h * 0.12))


@img("BCV_BodyOil.png")
def body_oil(w, h):
    return doc(w, h, ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, C["gold"], stroke=None, opacity=0.35),
               ellipse(w * 0.4, h * 0.4, w * 0.2, h * 0.12, "#ffffff", stroke=None, opacity=0.6, transform=f"rotate(-20 {w * 0.4} {h * 0.4})"),
               *[sparkle(w * x, h * y, 9) for x, y in ((0.25, 0.7), (0.7, 0.3), (0.78, 0.68))])


# ---------------------------------------------------------------- pacifiers and headphones

PACI = {1: C["pink"], 2: C["sky"], 3: C["green"], 4: C["yellow"]}


def pacifier(cx, cy, s, colour):
    return group(circle(0, 30, 22, "none", stroke=shade(colour, 0.8), sw=9),
                 circle(0, 30, 22, "none", sw=3),
                 path("M-46,-6 C-46,-30 46,-30 46,-6 C46,14 20,20 0,20 C-20,20 -46,14 -46,-6 Z", colour),
                 ellipse(0, -18, 16, 12, "#fff1c9", sw=3),
                 circle(0, -2, 9, "#ffffff", sw=3),
                 shine(-22, -12, 9, 4, rot=-20),
                 transform=f"translate({cx:.1f},{cy:.1f}) scale({s:.3f})")


@FAMILY.pattern("BCV_Char_Use_%d.png", (1, 2, 3, 4))
def pacifier_in_mouth(w, h, k):
    # Shield over the mouth at (384,562), ring hanging below.
    return doc(w, h, pacifier(w / 2, h * 0.42, min(w / 100, h / 90), PACI[k]))


@FAMILY.pattern("BCV_Panal_Specifier_%d.png", (1, 2, 3, 4))
def pacifier_choice(w, h, k):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 8
    return doc(w, h, circle(cx, cy + 5, r, shade(PACI[k], 0.7)), circle(cx, cy, r, "#ffffff"),
               circle(cx, cy, r - 14, shade(PACI[k], 1.3), stroke=None),
               pacifier(cx, cy - 8, r / 50, PACI[k]))


def headphones(w, h):
    """Band over the head, cups over the ears: at (384,711) the cups sit at x 262/506, y ~650."""
    s_x, s_y = w / 300, h / 190
    return group(path("M30,120 C24,20 276,20 270,120", "none", stroke=INK, sw=26),
                 path("M30,120 C24,20 276,20 270,120", "none", stroke=C["purple"], sw=18),
                 *[group(rect(-30, -40, 60, 84, C["purple"], r=24), rect(-18, -28, 36, 60, shade(C["purple"], 1.3), r=14, stroke=None),
                         circle(0, 2, 9, C["yellow"], sw=3), transform=f"translate({x},142)") for x in (30, 270)],
                 shine(110, 40, 30, 6, rot=-8, opacity=0.6),
                 transform=f"scale({s_x:.3f},{s_y:.3f})")


USE = {1: (powder_bottle, 158, 180), 3: (cream_tube, 160, 150), 4: (oil_bottle, 130, 160),
       5: (lambda w, h: pacifier(w / 2, h * 0.45, min(w / 100, h / 90), PACI[1]), 110, 100),
       6: (headphones, 300, 190), 2: (lambda w, h: b.diaper(w, h), 150, 120)}


@FAMILY.pattern("BCV_UseTool_%d.png", range(1, 7))
def held_tool(w, h, k):
    return doc(w, h, USE[k][0](w, h))


@img("BCV_UseTool_4_1.png")
def oil_pouring(w, h):
    return doc(w, h, oil_bottle(w, h, pouring=True))


_THUMB = {1: C["sky"], 2: C["lilac"], 3: C["pink"], 4: C["yellow"], 5: C["mint"], 6: C["cream"]}


@FAMILY.pattern("BCV_PanalTool_%d.png", range(1, 7))
def thumb(w, h, k):
    draw, nw, nh = USE[k]
    return doc(w, h, panel_slot(w, h, _THUMB[k]), fit(draw(nw, nh), nw, nh, w - 40, h - 50, 20, 18))
