"""Level 2, feeding the mother: food buttons, plate, food pieces with bite frames, the glasses with
their liquids and straw, and the chewing lips (on the mother's face canvas)."""
from . import mom
from .kit import (C, Family, circle, doc, ellipse, fit, ground_shadow, group, line, panel_slot, path, rect, shade,
                  shine, star)

FAMILY = Family("momeat")
img = FAMILY.image


def strawberry(w, h):
    s = min(w / 60, h / 44)
    return group(path("M30,42 C8,38 2,20 8,12 C16,4 44,4 52,12 C58,20 52,38 30,42 Z", C["red"]),
                 *[ellipse(x, y, 1.6, 2.4, C["yellow"], stroke=None) for x, y in
                   ((18, 18), (30, 16), (42, 18), (22, 28), (36, 28), (30, 36))],
                 path("M18,10 L24,2 L30,8 L36,2 L42,10 Z", C["green"], sw=2.5),
                 transform=f"translate({(w - 60 * s) / 2},{(h - 44 * s) / 2}) scale({s:.4f})")


def burger(w, h, bites=0):
    s = min(w / 130, h / 110)
    body = [ground_shadow(65, 100, 55, 8),
            path("M14,74 L116,74 Q118,96 96,98 L34,98 Q12,96 14,74 Z", C["wood"]),
            rect(10, 62, 110, 14, "#7a3f22", r=7),
            path("M8,60 L122,60 L112,70 L100,62 L88,72 L76,62 L64,72 L52,62 L40,72 L28,62 L18,70 Z", C["green"], sw=3),
            rect(12, 54, 106, 10, C["yellow"], r=4, sw=3),
            path("M10,52 C10,14 120,14 120,52 Z", C["orange"]),
            *[ellipse(x, y, 3, 2, "#fff3c4", stroke=None) for x, y in ((40, 32), (60, 26), (80, 32), (52, 42), (74, 42))],
            shine(46, 26, 16, 5, rot=-15)]
    return _bitten(group(*body, transform=f"translate({(w - 130 * s) / 2},{(h - 110 * s) / 2}) scale({s:.4f})"),
                   w, h, bites, f"b{w}{h}")


def sandwich(w, h, bites=0):
    s = min(w / 140, h / 110)
    body = [ground_shadow(70, 100, 60, 8),
            path("M10,80 L70,96 L130,80 L70,64 Z", C["cream"]),
            path("M10,74 L70,90 L130,74", "none", stroke=C["green"], sw=10),
            path("M10,68 L70,84 L130,68", "none", stroke=C["red"], sw=8),
            path("M10,62 L70,78 L130,62", "none", stroke=C["yellow"], sw=8),
            path("M10,56 Q10,30 40,28 L100,28 Q130,30 130,56 L70,72 Z", "#f3d29a"),
            path("M10,56 L70,72 L130,56", "none", sw=4)]
    return _bitten(group(*body, transform=f"translate({(w - 140 * s) / 2},{(h - 110 * s) / 2}) scale({s:.4f})"),
                   w, h, bites, f"s{w}{h}")


def _bitten(fragment, w, h, bites, uid):
    """Bite marks eaten out of the right side, one more per frame."""
    if not bites:
        return fragment
    holes = "".join(circle(w * (0.95 - 0.18 * i), h * (0.35 + 0.12 * (i % 2)), w * 0.17, "#000000", stroke=None)
                    for i in range(bites))
    return (f'<mask id="{uid}{bites}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<rect width="{w}" height="{h}" fill="#ffffff"/>{holes}</mask>'
            f'<g mask="url(#{uid}{bites})">{fragment}</g>')


def glass_back(w, h):
    return path(f"M6,10 L{w - 6},10 L{w - 14},{h - 8} L14,{h - 8} Z", "#e9f7ff", opacity=0.7)


def liquid(w, h, colour):
    return path(f"M10,{h * 0.22} L{w - 10},{h * 0.22} L{w - 17},{h - 12} L17,{h - 12} Z", colour, stroke=None)


@img("MEV_Plate_Item_1.png")
def piece(w, h):
    return doc(w, h, strawberry(w, h))


@img("MEV_Plate_Item_2.png")
def burger0(w, h):
    return doc(w, h, burger(w, h))


@FAMILY.pattern("MEV_Plate_Item_2_%d.png", (1, 2, 3))
def burger_bites(w, h, k):
    return doc(w, h, burger(w, h, bites=k))


@img("MEV_Plate_Item_5.png")
def sandwich0(w, h):
    return doc(w, h, sandwich(w, h))


@FAMILY.pattern("MEV_Plate_Item_5_%d.png", (1, 2, 3))
def sandwich_bites(w, h, k):
    return doc(w, h, sandwich(w, h, bites=k))


@FAMILY.pattern("MEV_Plate_Item_%d.png", (3, 4))
def glass(w, h, k):
    # the back of the glass; the liquid bar and the front (MEV_Glass_Up) stack on its canvas
    return doc(w, h, glass_back(w, h))


@img("MEV_Liquid_3.png")
def milk(w, h):
    return doc(w, h, liquid(w, h, C["milk"]))


@img("MEV_Liquid_4.png")
def juice(w, h):
    return doc(w, h, liquid(w, h, "#f6b93b"))


@img("MEV_Glass_Up.png")
def glass_front(w, h):
    return doc(w, h, path(f"M6,10 L{w - 6},10 L{w - 14},{h - 8} L14,{h - 8} Z", "none"),
               ellipse(w / 2, 10, w / 2 - 6, 5, "none", sw=3),
               rect(16, 24, 8, h * 0.6, "#ffffff", r=4, stroke=None, opacity=0.7))


@img("MEV_Straw.png")
def straw(w, h):
    stripes = "".join(rect(2, y, w - 4, 10, C["red"], stroke=None) for y in range(20, h, 22))
    return doc(w, h, rect(w / 2 - 7, 4, 14, h - 8, "#ffffff", r=6, sw=3),
               f'<clipPath id="st"><rect x="{w / 2 - 7}" y="4" width="14" height="{h - 8}" rx="6"/></clipPath>',
               f'<g clip-path="url(#st)">{stripes}</g>', rect(w / 2 - 7, 4, 14, h - 8, "none", r=6, sw=3))


@img("MEV_Plate_Use.png")
def plate(w, h):
    # 12 narrower on each side than its canvas: at (671.74, 270) the canvas ends at x 782.
    return doc(w, h, ellipse(w / 2, h / 2 + 4, w / 2 - 16, h / 2 - 8, shade(C["white"], 0.85)),
               ellipse(w / 2, h / 2, w / 2 - 16, h / 2 - 8, C["white"]),
               ellipse(w / 2, h / 2, w / 2 - 42, h / 2 - 20, "none", stroke=C["sky"], sw=4))


_BUTTON_FILL = {1: C["pink"], 2: C["yellow"], 3: C["sky"], 4: C["mint"], 5: C["lilac"]}


def _glass_icon(colour, with_straw):
    w, h = 90, 130
    parts = [glass_back(w, h), liquid(w, h, colour),
             path(f"M6,10 L{w - 6},10 L{w - 14},{h - 8} L14,{h - 8} Z", "none")]
    if with_straw:
        parts.insert(0, rect(52, -30, 12, 80, C["red"], r=5, sw=3, transform="rotate(12 58 10)"))
    return group(*parts)


@FAMILY.pattern("MEV_Button_%d.png", range(1, 6))
def button(w, h, k):
    icon = {1: lambda: group(strawberry(60, 44), group(strawberry(60, 44), transform="translate(30,24)")),
            2: lambda: burger(130, 110), 3: lambda: _glass_icon(C["milk"], False),
            4: lambda: _glass_icon("#f6b93b", True), 5: lambda: sandwich(140, 110)}[k]()
    nominal = {1: (90, 68), 2: (130, 110), 3: (90, 130), 4: (90, 150), 5: (140, 110)}[k]
    return doc(w, h, panel_slot(w, h, _BUTTON_FILL[k]), fit(icon, *nominal, w - 40, h - 44, 20, 16))


@FAMILY.pattern("MEV_Lips_Animation_%d.png", (1, 2))
def chewing(w, h, k):
    return doc(w, h, mom.mouth(mom.FACE, "chew" if k == 1 else "open"))
