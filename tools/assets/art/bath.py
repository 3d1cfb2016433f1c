"""Level 4, the baby bath: bathroom, tub (back, front, water), tap and its switch, toys and their
panel, the bath tools and everything they leave on the baby (bubbles, drops, foam), and the
bath baby's layers.

The tub is 772x558 centred at (385.7, 279): its local space is the layer's, so the tub parts,
the baby in it and the bubble tables are all drawn in game points. Rim: an ellipse centred at
(386, 372), 340 x 70 (back edge 442, front edge 302). Water: 740x320 sprites that end centred at
(368, 247) (x -2..738, y 87..407); the surface is an ellipse centred at (386, 365) and the toys
at their local (177|370|548, 280|269|280) float on it at y 367/356.
"""
from . import baby as b
from .baby import on_canvas, sy
from .kit import (C, INK, Family, circle, doc, ellipse, fit, ground_shadow, group, line, path, panel_slot, poly,
                  rect, shade, shine, sparkle, star)

FAMILY = Family("bath")
img = FAMILY.image

TUB_AT, TUB_SIZE = (385.713, 278.998), (772, 558)
RIM = (386, 372, 340, 70)
WATER_AT, WATER_SIZE = (368, 247), (740, 320)
SURFACE = (386, 365, 312, 42)
WATER = "#7cc8f0"


def tub_layer(fragment):
    return on_canvas(fragment, *TUB_AT, *TUB_SIZE)


def water_layer(fragment):
    return on_canvas(fragment, *WATER_AT, *WATER_SIZE)


# ---------------------------------------------------------------- room and tub

@img("BV_Bg.png")
def bathroom(w, h):
    tiles = ('<pattern id="tile" width="64" height="64" patternUnits="userSpaceOnUse">'
             '<rect width="64" height="64" fill="#d9f1fb"/><rect x="2" y="2" width="60" height="60" rx="8" '
             'fill="#eaf8ff"/></pattern>')
    floor_y = h - 150
    return doc(w, h,
               rect(0, 0, w, h, "url(#tile)", stroke=None),
               rect(0, floor_y - 330, w, 16, C["teal"], stroke=None),
               # window with a round top and bubbles outside
               path("M520,120 L700,120 L700,300 L520,300 Z", C["white"]),
               rect(534, 134, 152, 152, C["sky"], r=8, sw=3),
               *[circle(x, y, r, "#ffffff", sw=2, opacity=0.8) for x, y, r in ((570, 180, 14), (640, 220, 20), (600, 250, 10))],
               line(610, 134, 610, 286, sw=4), line(534, 210, 686, 210, sw=4),
               # a shelf with a plant and a bottle
               rect(60, 260, 230, 18, C["wood"], r=6),
               rect(90, 200, 50, 60, C["orange"], r=10),
               path("M115,200 C95,160 100,130 115,120 C130,130 135,160 115,200 Z", C["green"], sw=3),
               path("M115,200 C140,170 160,160 170,150 C165,180 150,195 115,200 Z", C["green"], sw=3),
               rect(200, 196, 46, 64, C["pink"], r=12), rect(212, 180, 22, 20, C["white"], r=4, sw=3),
               # towel hanging on a rail, left of the baby's head
               rect(40, 340, 170, 12, C["steel"], r=6),
               path("M60,346 L190,346 L186,470 L64,470 Z", C["lilac"]),
               *[line(66, y, 186, y, stroke="#ffffff", sw=6) for y in (430, 446)],
               rect(0, floor_y, w, 150, "#bfe3f2", stroke=None),
               *[line(x, floor_y, x - 40, h, stroke="#a9d4e6", sw=4) for x in range(40, w + 60, 96)],
               rect(0, floor_y, w, 8, "#a9d4e6", stroke=None),
               defs=tiles)


def _outer_rim():
    cx, cy, rx, ry = RIM
    return cx, sy(cy), rx, ry


@img("BV_Tub_Back.png")
def tub_back(w, h):
    cx, cy, rx, ry = _outer_rim()
    return doc(w, h, tub_layer("".join([
        # the far half of the body shows behind the rim ends
        ellipse(cx, cy, rx, ry, shade(C["white"], 0.92)),
        ellipse(cx, cy + 4, rx - 22, ry - 14, "#e4f4fb", sw=3),
        path(f"M{cx - rx + 24},{cy + 4} A{rx - 22},{ry - 14} 0 0 1 {cx + rx - 24},{cy + 4}", "none",
             stroke="#cfe9f5", sw=10),
    ])))


@img("BV_Tub_Front.png")
def tub_front(w, h):
    cx, cy, rx, ry = _outer_rim()
    bottom = sy(40)
    body = (f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} C{cx + rx - 4},{cy + 150} {cx + rx - 50},{bottom} "
            f"{cx + rx - 150},{bottom} L{cx - rx + 150},{bottom} C{cx - rx + 50},{bottom} {cx - rx + 4},{cy + 150} {cx - rx},{cy} Z")
    rim_front = (f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} L{cx + rx - 22},{cy + 4} "
                 f"A{rx - 22},{ry - 14} 0 0 1 {cx - rx + 22},{cy + 4} Z")
    feet = "".join(path(f"M{x - 26},{bottom - 6} L{x + 26},{bottom - 6} L{x + 14},{bottom + 26} L{x - 14},{bottom + 26} Z",
                        C["gold"], sw=3) for x in (cx - rx + 110, cx + rx - 110))
    return doc(w, h, tub_layer("".join([
        feet,
        path(body, C["white"]),
        path(f"M{cx - rx + 40},{cy + 140} Q{cx},{cy + 180} {cx + rx - 40},{cy + 140}", "none", stroke=C["sky"], sw=14),
        *[star(x, cy + 100, 14, C["yellow"], sw=3) for x in (cx - 200, cx, cx + 200)],
        path(rim_front, shade(C["white"], 0.96)),
        shine(cx - rx + 90, cy + 90, 40, 16, rot=-20, opacity=0.6),
    ])))


def _water(front):
    cx, cy, rx, ry = SURFACE
    y = sy(cy)
    # The tub front hides the water below its rim; the water stops at 250 so that, 195 lower at
    # the start of the filling, it stays behind the tub (bottom 40) and not between its feet.
    bottom = sy(250)
    if front:
        # only the half in front of the baby: from the surface's middle line down, see-through
        d = f"M{cx - rx},{y} A{rx},{ry} 0 0 0 {cx + rx},{y} L{cx + rx - 10},{bottom} L{cx - rx + 10},{bottom} Z"
        return (path(d, WATER, stroke=None, opacity=0.45) +
                path(f"M{cx - rx},{y} A{rx},{ry} 0 0 0 {cx + rx},{y}", "none", stroke="#ffffff", sw=6, opacity=0.7) +
                "".join(path(f"M{x - 30},{y + 16 + k * 8} q15,-7 30,0 q15,7 30,0", "none", stroke="#ffffff", sw=3,
                             opacity=0.6) for k, x in enumerate((200, 330, 470, 560))))
    d = f"M{cx - rx},{y} A{rx},{ry} 0 0 1 {cx + rx},{y} L{cx + rx - 10},{bottom} L{cx - rx + 10},{bottom} Z"
    return (path(d, shade(WATER, 0.95), stroke=None, opacity=0.9) +
            ellipse(cx, y, rx - 6, ry - 5, shade(WATER, 1.2), stroke=None, opacity=0.8) +
            path(f"M{cx - rx},{y} A{rx},{ry} 0 0 1 {cx + rx},{y}", "none", stroke="#ffffff", sw=5, opacity=0.8))


@img("BV_Tub_Back_Water.png")
def back_water(w, h):
    return doc(w, h, water_layer(_water(False)))


@img("BV_Tub_Front_Water.png")
def front_water(w, h):
    return doc(w, h, water_layer(_water(True)))


@img("BV_Tub_Tap.png")
def tap(w, h):
    # On the tub's left end; the spout's mouth at (160, 394) where the tap stream starts.
    return doc(w, h, on_canvas("".join([
        rect(76, sy(372) - 10, 52, 18, shade(C["steel"], 0.9), r=6, sw=3),
        rect(88, sy(430), 28, 60, C["steel"], r=10),
        path(f"M96,{sy(428)} C96,{sy(460)} 150,{sy(462)} 160,{sy(430)} L162,{sy(404)} L146,{sy(404)} "
             f"L144,{sy(428)} C138,{sy(444)} 114,{sy(444)} 116,{sy(424)} Z", shade(C["steel"], 1.15)),
        rect(142, sy(406), 22, 12, C["steel"], r=4, sw=3),
        shine(100, sy(446), 6, 12, opacity=0.6),
    ]), 102.4, 391.1, w, h))


@img("BV_Tub_Tap_Switch.png")
def tap_switch(w, h):
    # The knob turns about the image centre; its pipe reaches right into the tub's end so the
    # hand's tap at (85, 327) still falls inside the box.
    cx, cy = w * 0.43, h / 2
    return doc(w, h, rect(cx, cy - 9, w - cx - 2, 18, C["steel"], r=6, sw=3),
               circle(cx, cy, 31, shade(C["steel"], 1.1)),
               *[rect(cx - 8, cy - 32, 16, 64, C["red"], r=8, sw=3, transform=f"rotate({a} {cx} {cy})") for a in (0, 90)],
               circle(cx, cy, 12, C["white"], sw=3))


# ---------------------------------------------------------------- toys

def duck(w, h):
    s = min(w / 120, h / 100)
    return group(path("M20,62 C10,96 104,98 108,62 C112,44 90,40 74,48 C60,52 40,50 20,62 Z", C["yellow"]),
                 circle(38, 38, 24, C["yellow"]),
                 path("M14,36 L-2,42 L14,48 Z", C["orange"], sw=3),
                 circle(32, 32, 4, INK, stroke=None), circle(31, 31, 1.5, "#ffffff", stroke=None),
                 path("M66,64 C76,56 92,58 96,68", "none", stroke=shade(C["yellow"], 0.8), sw=4),
                 shine(40, 26, 8, 4, rot=-20),
                 transform=f"translate({(w - 120 * s) / 2 + 4 * s:.1f},{(h - 100 * s) / 2:.1f}) scale({s:.3f})")


def boat(w, h):
    s = min(w / 110, h / 90)
    return group(path("M6,56 L104,56 L88,84 L22,84 Z", C["red"]),
                 line(55, 56, 55, 6, sw=4),
                 path("M58,8 L94,48 L58,48 Z", C["white"]),
                 path("M52,14 L22,48 L52,48 Z", C["yellow"]),
                 *[circle(x, 70, 5, "#ffffff", sw=2) for x in (36, 55, 74)],
                 transform=f"translate({(w - 110 * s) / 2:.1f},{(h - 90 * s) / 2:.1f}) scale({s:.3f})")


def whale(w, h):
    s = min(w / 120, h / 100)
    return group(path("M10,70 C6,40 40,30 70,34 C96,38 104,56 100,70 C110,60 116,46 118,40 C120,56 114,74 100,80 "
                      "C90,92 20,94 10,70 Z", C["blue"]),
                 path("M16,72 C30,86 80,88 96,76", "none", stroke="#ffffff", sw=5, opacity=0.8),
                 circle(34, 56, 4.5, INK, stroke=None), circle(33, 55, 1.6, "#ffffff", stroke=None),
                 path("M44,32 C40,18 46,8 52,4 M48,30 C52,16 62,12 66,10", "none", stroke=C["sky"], sw=4),
                 shine(50, 44, 12, 5, rot=-10),
                 transform=f"translate({(w - 120 * s) / 2:.1f},{(h - 100 * s) / 2:.1f}) scale({s:.3f})")


TOYS = {1: duck, 2: boat, 3: whale}


@FAMILY.pattern("BV_Toy_Shadow_%d.png", (1, 2, 3))
def toy_on_panel(w, h, k):
    # The toy waiting on the panel, on a soft shadow (the pick box is this image's box).
    return doc(w, h, ground_shadow(w / 2, h - 10, w * 0.4, 8), TOYS[k](w, h - 6))


@FAMILY.pattern("BV_Toy_Use_%d.png", (1, 2, 3))
def toy_held(w, h, k):
    return doc(w, h, TOYS[k](w, h))


@FAMILY.pattern("BV_Water_Toy_%d.png", (1, 2, 3))
def toy_floating(w, h, k):
    # Tinted dark while it waits: a silhouette that shows where the toy goes. The duck floats in
    # the right of its box, smaller, clear of the tap's stream (x 140..166 down to the water).
    toy = TOYS[k](w, h - 8) if k != 1 else group(duck(66, 62), transform=f"translate({w - 68},{h - 8 - 64})")
    return doc(w, h, toy,
               path(f"M{w * 0.1},{h - 12} q{w * 0.1},-8 {w * 0.2},0 q{w * 0.1},8 {w * 0.2},0 q{w * 0.1},-8 {w * 0.2},0 "
                    f"q{w * 0.1},8 {w * 0.2},0", "none", stroke="#ffffff", sw=4, opacity=0.8))


@img("BV_Panel.png")
def toy_panel(w, h):
    return doc(w, h, rect(6, 14, w - 12, h - 20, shade(C["teal"], 0.8), r=34),
               rect(6, 6, w - 12, h - 20, C["teal"], r=34),
               *[ellipse(x, h * 0.58, 88, 54, shade(C["teal"], 1.25), stroke=None) for x in (75, 295, 515)],
               *[circle(x, 24, 5, "#ffffff", stroke=None, opacity=0.7) for x in range(40, w - 20, 60)])


# ---------------------------------------------------------------- tools

def bubble_bottle(w, h):
    """Opening at the top centre (at 100x142 it is 70.7 above the centre, where the drops fall)."""
    s = min(w / 100, h / 142)
    return group(rect(38, 2, 24, 16, C["white"], r=4, sw=3),
                 path("M30,18 L70,18 L74,34 C94,40 96,60 96,80 L96,128 Q96,140 84,140 L16,140 Q4,140 4,128 L4,80 "
                      "C4,60 6,40 26,34 Z", C["pink"]),
                 ellipse(50, 92, 30, 28, "#ffffff", sw=3),
                 *[circle(x, y, r, C["sky"], sw=2) for x, y, r in ((42, 88, 10), (58, 98, 7), (56, 80, 5))],
                 shine(22, 70, 5, 18, opacity=0.5),
                 transform=f"translate({(w - 100 * s) / 2:.1f},0) scale({s:.3f})")


def shampoo(w, h, squeeze=False):
    """Flip-top nozzle at the top left ((25, 7) at 110x130): tipped by -80 it pours onto the head."""
    s = min(w / 110, h / 130)
    squash = 6 if squeeze else 0
    parts = [rect(14, 2, 26, 16, C["white"], r=4, sw=3),
             path(f"M16,18 L96,18 C104,18 106,26 106,34 L{104 - squash},118 Q{102 - squash},128 90,128 L20,128 "
                  f"Q{8 + squash},128 {6 + squash},118 L4,34 C4,26 8,18 16,18 Z", C["purple"]),
             rect(22, 50, 66, 52, C["white"], r=12, sw=3),
             star(55, 76, 16, C["yellow"], sw=3),
             shine(18, 60, 5, 20, opacity=0.5)]
    if squeeze:
        parts.insert(0, path("M20,4 C10,-6 16,-12 26,-6 C30,-2 28,4 20,4 Z", C["lilac"], sw=3))
    return group(*parts, transform=f"translate({(w - 110 * s) / 2:.1f},{(h - 130 * s) / 2:.1f}) scale({s:.3f})")


def soap(w, h):
    return "".join([rect(w * 0.08, h * 0.22, w * 0.84, h * 0.66, C["pink"], r=h * 0.3),
                    rect(w * 0.18, h * 0.32, w * 0.64, h * 0.3, shade(C["pink"], 1.2), r=h * 0.14, stroke=None),
                    *[circle(w * x, h * y, h * r, "#ffffff", sw=2.5, opacity=0.95)
                      for x, y, r in ((0.2, 0.2, 0.14), (0.36, 0.12, 0.1), (0.74, 0.18, 0.12), (0.86, 0.34, 0.08))],
                    shine(w * 0.3, h * 0.4, w * 0.1, h * 0.05, opacity=0.7)])


def shower(w, h):
    """Hand shower on a long hose, for a 200 x 1150 canvas held at (0.2, 0.8): the finger is on the
    handle at (40, 230); the head at the top left sprays down the strip left of the image's left
    edge (the rinse rectangle x -30..20, 20..200 from the top); the spray particle sits at (45, 35)."""
    return "".join([
        path(f"M40,300 C30,520 176,600 150,{h + 10}", "none", stroke=INK, sw=26),
        path(f"M40,300 C30,520 176,600 150,{h + 10}", "none", stroke=C["steel"], sw=18),
        *[path(f"M{32 + k * 2},{330 + k * 60} l18,4", "none", stroke=shade(C["steel"], 0.8), sw=3) for k in range(4)],
        path("M86,118 L62,312 Q40,320 22,306 L46,110 Z", C["white"]),
        rect(38, 290, 26, 24, C["steel"], r=6, sw=3),
        circle(72, 66, 58, C["white"]),
        ellipse(58, 76, 40, 34, C["sky"], sw=3, transform="rotate(35 58 76)"),
        *[circle(58 + dx, 76 + dy, 3.2, C["blue"], stroke=None) for dx, dy in
          ((-18, 0), (-6, -12), (6, -22), (-10, 14), (2, 2), (14, -8), (-2, 24), (10, 14), (22, 4))],
        shine(94, 40, 12, 6, rot=-30, opacity=0.7),
    ])


def towel(w, h):
    return "".join([rect(w * 0.06, h * 0.12, w * 0.88, h * 0.76, C["mint"], r=18),
                    rect(w * 0.06, h * 0.5, w * 0.88, h * 0.38, shade(C["mint"], 0.9), r=18),
                    *[line(w * 0.12, h * y, w * 0.88, h * y, stroke="#ffffff", sw=6) for y in (0.26, 0.36)],
                    path(f"M{w * 0.06},{h * 0.5} Q{w / 2},{h * 0.58} {w * 0.94},{h * 0.5}", "none", sw=3),
                    heart(w * 0.72, h * 0.7, h * 0.2)])


def heart(cx, cy, size):
    from .kit import heart as _heart
    return _heart(cx, cy, size, C["pink"], sw=3)


USE = {1: (bubble_bottle, 100, 142), 2: (shampoo, 110, 130), 3: (soap, 120, 80), 5: (towel, 150, 120)}


@FAMILY.pattern("BV_Use_%d.png", (1, 2, 3, 5))
def held_tool(w, h, k):
    return doc(w, h, USE[k][0](w, h))


@img("BV_Use_4.png")
def held_shower(w, h):
    return doc(w, h, shower(w, h))


@img("BV_Use_2_1.png")
def shampoo_squeezed(w, h):
    return doc(w, h, shampoo(w, h, squeeze=True))


_THUMB = {1: C["pink"], 2: C["lilac"], 3: C["yellow"], 4: C["sky"], 5: C["mint"]}


@FAMILY.pattern("BV_Thumb_%d.png", range(1, 6))
def thumb(w, h, k):
    if k == 4:
        icon = fit("".join([path("M86,118 L62,312 Q40,320 22,306 L46,110 Z", C["white"]), circle(72, 66, 58, C["white"]),
                            ellipse(58, 76, 40, 34, C["sky"], sw=3, transform="rotate(35 58 76)"),
                            *[circle(58 + dx, 76 + dy, 3.2, C["blue"], stroke=None) for dx, dy in
                              ((-18, 0), (-6, -12), (6, -22), (-10, 14), (2, 2), (14, -8))],
                            *[line(20 - i * 6, 120 + i * 4, 4 - i * 10, 170 + i * 8, stroke=C["blue"], sw=5)
                              for i in range(3)]]),
                   140, 320, w - 40, h - 46, 20, 16)
    else:
        draw, nw, nh = USE[k]
        icon = fit(draw(nw, nh), nw, nh, w - 44, h - 50, 22, 18)
    return doc(w, h, panel_slot(w, h, _THUMB[k]), icon)


@img("BV_Rub_Hand.png")
def rub_hand(w, h):
    # An open hand seen from the back, palm centred on the image centre (the rub rectangle).
    s = min(w / 110, h / 120)
    fingers = "".join(rect(x, y, 18, 50, C["skin"], r=9, transform=f"rotate({a} {x + 9} {y + 46})")
                      for x, y, a in ((16, 20, -14), (36, 8, -4), (56, 8, 4), (74, 18, 14)))
    return doc(w, h, group(fingers, path("M14,62 L8,44 C4,34 16,30 22,40 L30,56 Z", C["skin"]),
                           rect(18, 50, 76, 62, C["skin"], r=28),
                           *[circle(x, y, r, "#ffffff", sw=2, opacity=0.9) for x, y, r in ((40, 80, 10), (62, 88, 8), (74, 72, 6))],
                           transform=f"translate({(w - 110 * s) / 2:.1f},{(h - 120 * s) / 2:.1f}) scale({s:.3f})"))


# ---------------------------------------------------------------- what the tools leave

def foam(w, h, tint="#ffffff", uid=""):
    cx, cy = w / 2, h / 2
    return "".join([circle(cx - w * 0.14, cy + h * 0.06, w * 0.26, tint, sw=2.5, stroke=C["sky"]),
                    circle(cx + w * 0.16, cy + h * 0.1, w * 0.22, tint, sw=2.5, stroke=C["sky"]),
                    circle(cx + w * 0.02, cy - h * 0.14, w * 0.24, tint, sw=2.5, stroke=C["sky"]),
                    shine(cx - w * 0.02, cy - h * 0.22, w * 0.08, h * 0.05, opacity=0.9)])


@img("BV_Soap_Bubble.png")
def soap_bubble(w, h):
    return doc(w, h, foam(w, h))


@img("BV_Shampoo_Bubble.png")
def shampoo_bubble(w, h):
    return doc(w, h, foam(w, h, "#f6eeff"))


@img("BV_Water_Drop.png")
def water_drop(w, h):
    return doc(w, h, path(f"M{w / 2},2 C{w * 0.2},{h * 0.45} 2,{h * 0.62} {w * 0.12},{h * 0.82} C{w * 0.3},{h - 2} "
                          f"{w * 0.7},{h - 2} {w * 0.88},{h * 0.82} C{w - 2},{h * 0.62} {w * 0.8},{h * 0.45} {w / 2},2 Z",
                          "#8fd3ff", sw=2.5, opacity=0.9),
               shine(w * 0.38, h * 0.62, w * 0.1, h * 0.12, opacity=0.8))


@img("BV_Bubble.png")
def big_bubble(w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    return doc(w, h, circle(cx, cy, r, "#d8f1ff", stroke=C["blue"], sw=3, opacity=0.55),
               circle(cx, cy, r, "none", stroke=C["blue"], sw=3),
               path(f"M{cx - r * 0.6},{cy - r * 0.2} A{r * 0.65},{r * 0.65} 0 0 1 {cx - r * 0.1},{cy - r * 0.62}", "none",
                    stroke="#ffffff", sw=6),
               circle(cx + r * 0.45, cy + r * 0.4, r * 0.1, "#ffffff", stroke=None, opacity=0.8))


def _drop(w, h, fill):
    return path(f"M{w / 2},2 C{w * 0.2},{h * 0.45} 2,{h * 0.62} {w * 0.12},{h * 0.82} C{w * 0.3},{h - 2} "
                f"{w * 0.7},{h - 2} {w * 0.88},{h * 0.82} C{w - 2},{h * 0.62} {w * 0.8},{h * 0.45} {w / 2},2 Z", fill, sw=3)


@img("BV_Bubble_Bottle_Drop.png")
def bottle_drop(w, h):
    return doc(w, h, _drop(w, h, C["pink"]), shine(w * 0.38, h * 0.62, w * 0.1, h * 0.12))


@img("BV_Shampoo_Drop.png")
def shampoo_drop(w, h):
    return doc(w, h, _drop(w, h, C["lilac"]), shine(w * 0.38, h * 0.62, w * 0.1, h * 0.12))


@img("BV_Shampoo_Spread.png")
def shampoo_spread(w, h):
    # A foam cap over the hair, its canvas centred at (375.8, 590.1): the foam in the top half (590..645).
    blobs = [(0.5, 0.5, 0.2), (0.3, 0.58, 0.16), (0.7, 0.58, 0.16), (0.14, 0.7, 0.12), (0.86, 0.7, 0.12),
             (0.4, 0.32, 0.15), (0.62, 0.32, 0.14)]
    return doc(w, h, group(*[ellipse(w * x, h * y, w * r, h * r * 2.1, "#f6eeff", stroke=C["lilac"], sw=3) for x, y, r in blobs],
                           *[circle(w * x, h * y, 6, "#ffffff", stroke=C["lilac"], sw=2) for x, y in ((0.2, 0.4), (0.8, 0.36), (0.5, 0.16))],
                           shine(w * 0.42, h * 0.36, w * 0.08, h * 0.06, opacity=0.9),
                           # only the top half of the canvas: over the crown (the head's top 624), above the eyes (568)
                           transform=f"translate({w * 0.07:.1f},{h * 0.03:.1f}) scale(0.86,0.5)"))


# ---------------------------------------------------------------- the baby

@img("BV_Ch_Eyeback.png")
def eye_back(w, h):
    return doc(w, h, b.bath_layer(b.white(b.BATH)))


@img("BV_Ch_Eyeball.png")
def eye_ball(w, h):
    return doc(w, h, b.bath_layer(b.lens(b.BATH)))


@FAMILY.pattern("BV_Character_Body_%d.png", (1, 2, 3))
def body(w, h, k):
    return doc(w, h, b.bath_layer(b.bath_body(k), at=b.BATH_BODY_AT))


@img("BV_Character_Face.png")
def face(w, h):
    return doc(w, h, b.bath_layer(b.head(b.BATH)))


@img("BV_Ch_EB.png")
def eyelids(w, h):
    return doc(w, h, b.bath_layer(b.lids(b.BATH)))


@FAMILY.pattern("EV_Character_Lips_Exp_%d.png", (1, 2, 3))
def lips(w, h, k):
    return doc(w, h, b.bath_layer(b.mouth(b.BATH, {1: "normal", 2: "happy", 3: "sad"}[k])))
