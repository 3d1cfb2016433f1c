"""The three kitchen popups of level 6 (the apple-juice kitchen also serves level 2): the kitchen
background with its worktop (top surface at y 516, where the mixer, the cartons, the jar and
the tools stand), the mixer and its jar, the juice glass, the cornflakes bowl, the jam sandwich
plate, bread, jam, bananas and the buttons.

Mixer: the base is 296x246 at (652,639) (x 504..800, y 516..762); in its local space the jar
(170x210) is centred at (112,233) with its rim at 290 (the drop area at (617,805)), the milk and
the fruit (130x196) at (102,248), the cap (150x60) at (109,279) and the switch (70x70) at
(115,49), which is (619,565) on screen, under the hint (637,565)."""
from . import pantry as p
from .baby import on_canvas, sy
from .kit import (C, INK, Family, circle, doc, ellipse, fit, ground_shadow, group, line, path, poly, rect, shade,
                  shine, sparkle, star)

FAMILY = Family("kitchens")
img = FAMILY.image

WORKTOP = 516


@img("BEV_PopUp_BG.png")
def kitchen(w, h):
    top = sy(WORKTOP)
    tiles = ('<pattern id="kt" width="56" height="56" patternUnits="userSpaceOnUse">'
             '<rect width="56" height="56" fill="#fff4e6"/><rect x="2" y="2" width="52" height="52" rx="6" fill="#fffaf2"/>'
             '</pattern>')
    return doc(w, h,
               rect(0, 0, w, top, "url(#kt)", stroke=None),
               # upper cupboards and a window
               rect(-10, -10, 300, 170, C["mint"], r=14),
               *[rect(x, 10, 120, 130, shade(C["mint"], 1.15), r=10, sw=3) for x in (14, 150)],
               *[circle(x, 80, 7, C["gold"], sw=3) for x in (120, 164)],
               rect(420, 60, 250, 200, C["white"], r=18),
               rect(436, 76, 218, 168, C["sky"], r=10, sw=3),
               circle(600, 130, 26, C["yellow"], stroke=None),
               line(545, 76, 545, 244, sw=4), line(436, 160, 654, 160, sw=4),
               path("M420,60 L480,60 Q460,170 490,270 L420,270 Z", C["red"], sw=3, opacity=0.9),
               path("M670,60 L610,60 Q630,170 600,270 L670,270 Z", C["red"], sw=3, opacity=0.9),
               # worktop and the cupboards under it (the table covers them from y 368 down)
               rect(-10, top - 16, w + 20, 26, shade(C["wood"], 1.15), r=6),
               rect(-10, top + 8, w + 20, 64, C["wood"], r=0),
               rect(-10, top + 72, w + 20, h - top, shade(C["orange"], 1.3), r=0),
               *[rect(x, top + 84, 170, 200, shade(C["orange"], 1.45), r=10, sw=3) for x in (14, 204, 394, 584)],
               *[circle(x, top + 120, 7, C["gold"], sw=3) for x in (168, 220, 548, 600)],
               defs=tiles)


# ---------------------------------------------------------------- the apple-juice mixer

BASE_AT, BASE_SIZE = (652, 639), (296, 246)
JAR_LOCAL, JAR_SIZE = (112, 233), (170, 210)
FILL_LOCAL, FILL_SIZE = (102, 248), (130, 196)
CAP_LOCAL, CAP_SIZE = (109, 279), (150, 60)


def mixer_space(fragment, local, size):
    """A drawing made in the mixer base's local space (x right, y UP from its bottom left) moved
    into the canvas of a child centred at `local`."""
    w, h = size
    ox, oy = local[0] - w / 2, local[1] + h / 2
    return group(fragment, transform=f"translate({-ox:.2f},{oy:.2f}) scale(1,-1)")


def up(x, y):
    return f"{x:.1f},{y:.1f}"


# jar glass in base-local coordinates (y up): rim at 290, foot at 138, body centred at x 102
JAR = f"M44,290 L160,290 L148,150 Q146,138 134,138 L70,138 Q58,138 56,150 Z"
FILL_TOP = 232


def jar_liquid(colour, top=FILL_TOP, opacity=1.0):
    # the inside of the jar from its foot up to `top` (the walls slope: x = 44 + 12 (290 - y) / 152)
    def left(y):
        return 44 + 12 * (290 - y) / 152 + 6
    return path(f"M{left(top)},{top} L{204 - left(top)},{top} L{204 - left(146)},146 L{left(146)},146 Z", colour,
                stroke=None, opacity=opacity)


def jar_back():
    return (path(JAR, "#e2f3ff", opacity=0.8) +
            group(path("M84,150 L120,150 L126,158 L78,158 Z", C["steel"], sw=3),
                  path("M102,160 L70,168 L102,164 L134,172 Z", shade(C["steel"], 1.2), sw=2.5)))


def jar_front():
    # The handle sits low on the jar, inside the mixer base's box (local y up to 246), which is
    # what takes the jar in step 6: the part that looks like the handle is the part that works.
    return (path(JAR, "none") + path("M157,234 C190,230 194,160 150,156", "none", stroke=INK, sw=16) +
            path("M157,234 C190,230 194,160 150,156", "none", stroke="#dff1fb", sw=9) +
            rect(62, 160, 10, 110, "#ffffff", r=5, stroke=None, opacity=0.7) +
            "".join(line(140, y, 150, y, sw=3) for y in (180, 210, 240)))


def text_free_jar(content):
    return mixer_space(content, JAR_LOCAL, JAR_SIZE)


@img("BEV_AJ_Mixer_Base.png")
def mixer_base(w, h):
    # the motor housing under the jar, its switch plate where the switch sprite goes
    body = "".join([
        path("M12,0 L212,0 L200,120 Q198,134 184,134 L40,134 Q26,134 24,120 Z", C["red"]),
        rect(60, 124, 104, 20, shade(C["steel"], 1.1), r=6, sw=3),
        ellipse(115, 49, 46, 40, shade(C["red"], 1.3), sw=3),
        rect(30, 86, 12, 30, "#ffffff", r=6, stroke=None, opacity=0.5),
        rect(20, -4, 184, 12, C["dark"], r=5, sw=3),
    ])
    return doc(w, h, mixer_space(body, (BASE_SIZE[0] / 2, BASE_SIZE[1] / 2), BASE_SIZE))


def switch(pressed):
    def draw(w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
        fill = shade(C["red"], 0.7) if pressed else C["green"]
        parts = [circle(cx, cy + (0 if pressed else 3), r, shade(fill, 0.6)),
                 circle(cx, cy + (3 if pressed else 0), r - 2, fill),
                 path(f"M{cx - 10},{cy - 8 + (3 if pressed else 0)} A14,14 0 1 0 {cx + 10},{cy - 8 + (3 if pressed else 0)}",
                      "none", stroke="#ffffff", sw=5),
                 line(cx, cy - 16 + (3 if pressed else 0), cx, cy - 2 + (3 if pressed else 0), stroke="#ffffff", sw=5)]
        if pressed:
            parts.append(circle(cx, cy + 3, r + 1, "none", stroke=C["yellow"], sw=3, opacity=0.9))
        return doc(w, h, *parts)
    return draw


FAMILY.image("BEV_AJ_Mixer_On.png")(switch(False))    # ready to be switched on
FAMILY.image("BEV_AJ_Mixer_Off.png")(switch(True))    # pressed: the mixer runs


@img("BEV_AJ_Mixer_Back_Part.png")
def jar_back_part(w, h):
    # also the empty jar the held one turns into after pouring, so it carries the outline too
    return doc(w, h, text_free_jar(jar_back() + jar_front()))


@img("BEV_AJ_Mixer_Front_Part.png")
def jar_front_part(w, h):
    return doc(w, h, text_free_jar(jar_front()))


@img("BEV_AJ_Mixer_Filled.png")
def jar_filled(w, h):
    return doc(w, h, text_free_jar(jar_back() + jar_liquid(p.JUICE) + jar_front()))


def fill_layer(content):
    return mixer_space(content, FILL_LOCAL, FILL_SIZE)


@img("BEV_AJ_MIlk.png")
def jar_milk(w, h):
    return doc(w, h, fill_layer(jar_liquid(C["milk"], opacity=0.95)))


def apples_in_jar(t):
    """Frame t of the mixing, 0 (apple pieces in the milk) to 5 (smooth juice)."""
    parts = []
    if t:
        mix = shade(p.JUICE, 1.0 + 0.5 * (5 - t) / 5)
        parts.append(jar_liquid(mix))
    pieces = [(80, 180, 14, 20), (120, 176, 14, -30), (100, 200, 15, 60), (70, 214, 12, 110), (134, 206, 12, -80),
              (100, 226, 13, 10)]
    keep = max(0, len(pieces) - t * 2)
    for x, y, r, rot in pieces[:keep]:
        parts.append(group(p.apple_piece(0, 0, r, rot), transform=f"translate({x},{y}) scale(1,-1)"))
    if 0 < t < 5:
        parts.append(path(f"M66,{200 - t * 4} Q102,{230 - t * 6} 138,{196 - t * 4}", "none", stroke="#ffffff", sw=4,
                          opacity=0.7))
    return fill_layer("".join(parts))


@img("BEV_AJ_Ani_Apple_1.png")
def jar_apples(w, h):
    return doc(w, h, apples_in_jar(0))


@FAMILY.pattern("BEV_AJ_Ani_Juice_Animation_%d.png", range(1, 6))
def jar_mixing(w, h, k):
    return doc(w, h, apples_in_jar(k))


def cap(w, h):
    """The jar's lid in the top 60 rows of a w-wide canvas; at (109,279) in the base it plugs the rim (290)."""
    cx = w / 2 - 7
    return (rect(cx - 52, 30, 104, 18, shade(C["red"], 0.8), r=5, sw=3) +
            path(f"M{cx - 64},{32} Q{cx},{0} {cx + 64},{32} Z", C["red"]) +
            rect(cx - 14, 4, 28, 14, C["dark"], r=5, sw=3) +
            shine(cx - 28, 20, 12, 4, rot=-10))


@img("BEV_AJ_Mixer_Cap.png")
def jar_cap(w, h):
    return doc(w, h, cap(w, h))


# ---------------------------------------------------------------- apple-juice tools

def milk_carton_on_counter(w, h):
    return ground_shadow(w / 2, h - 6, w * 0.42, 6) + p.carton(w, h - 4)


def apple_plate(w, h, apples=True):
    parts = [group(p.plate(w, h * 0.5), transform=f"translate(0,{h * 0.5})")]
    if apples:
        parts += [p.apple(w * x, h * y, min(w, h) * r) for x, y, r in ((0.32, 0.55, 0.17), (0.66, 0.55, 0.17), (0.5, 0.34, 0.17))]
        parts += [p.apple_piece(w * 0.2, h * 0.72, 16, -20), p.apple_piece(w * 0.8, h * 0.72, 16, 20)]
    return "".join(parts)


@img("BEC_AJ_Tool_1.png")
def tool_milk(w, h):
    # stands on the worktop: bottom at 516 for its centre at (320,609)
    return doc(w, h, milk_carton_on_counter(w, h))


@img("BEC_AJ_Tool_2.png")
def tool_apples(w, h):
    return doc(w, h, apple_plate(w, h))


@img("BEC_AJ_Tool_3.png")
def tool_cap(w, h):
    # the lid lying on the worktop in the lower part of a box wide enough to hold the hint (320,609)
    return doc(w, h, ground_shadow(w / 2, h - 8, w * 0.4, 6), group(cap(150, 60), transform=f"translate({(w - 150) / 2},{h - 62})"))


@img("BEC_AJ_UseTool_1.png")
def held_milk(w, h):
    return doc(w, h, p.carton(w, h))


@img("BEC_AJ_UseTool_2.png")
def held_apples(w, h):
    return doc(w, h, apple_plate(w, h))


@img("BEC_AJ_Tool_2_1.png")
def held_plate_empty(w, h):
    return doc(w, h, apple_plate(w, h, apples=False))


@img("BEC_AJ_UseTool_3.png")
def held_cap(w, h):
    # left invisible at (613,723) anchored at its bottom: the lid in its top 60 rows then lies
    # exactly where BEV_AJ_Mixer_Cap shows it on the jar
    return doc(w, h, cap(w, 60))


# ---------------------------------------------------------------- the juice glass

def tall_glass(w, h):
    return path(f"M{w * 0.1},{h * 0.04} L{w * 0.9},{h * 0.04} L{w * 0.82},{h * 0.97} L{w * 0.18},{h * 0.97} Z", "none")


@img("BEV_AJ_Glass_1.png")
def aj_glass(w, h):
    return doc(w, h, ground_shadow(w / 2, h - 4, w * 0.44, 6),
               path(f"M{w * 0.1},{h * 0.04} L{w * 0.9},{h * 0.04} L{w * 0.82},{h * 0.97} L{w * 0.18},{h * 0.97} Z", "#e9f7ff",
                    opacity=0.8))


@img("BEV_AJ_Glass_3.png")
def aj_glass_inner(w, h):
    return doc(w, h, path(f"M{w * 0.16},{h * 0.1} L{w * 0.84},{h * 0.1} L{w * 0.78},{h * 0.93} L{w * 0.22},{h * 0.93} Z",
                          "#d8eefb", stroke=None, opacity=0.7))


@img("BEV_AJ_Glass_Juice_Big.png")
def aj_glass_juice(w, h):
    # the bar fills it from the bottom to just under the rim
    return doc(w, h, path(f"M{w * 0.15},{h * 0.14} L{w * 0.85},{h * 0.14} L{w * 0.79},{h * 0.93} L{w * 0.21},{h * 0.93} Z",
                          p.JUICE, stroke=None),
               ellipse(w / 2, h * 0.14, w * 0.35, h * 0.02, shade(p.JUICE, 1.15), stroke=None))


@img("BEV_AJ_Glass_2.png")
def aj_glass_front(w, h):
    return doc(w, h, tall_glass(w, h), ellipse(w / 2, h * 0.04, w * 0.4, h * 0.02, "none", sw=3),
               rect(w * 0.22, h * 0.14, w * 0.06, h * 0.64, "#ffffff", r=w * 0.03, stroke=None, opacity=0.7))


# ---------------------------------------------------------------- cornflakes

BOWL_RIM = (173, 37, 166, 30)   # rim ellipse in the 346x260 bowl canvas (local (173,223))


@img("BEV_CM_Empty_Milk_Bowl.png")
def big_bowl(w, h):
    cx, cy, rx, ry = BOWL_RIM
    return doc(w, h, ground_shadow(cx, h - 10, w * 0.3, 10),
               path(f"M{cx - rx},{cy} C{cx - rx + 6},{h * 0.8} {cx - 70},{h - 18} {cx},{h - 18} "
                    f"C{cx + 70},{h - 18} {cx + rx - 6},{h * 0.8} {cx + rx},{cy} Z", C["sky"]),
               rect(cx - 60, h - 26, 120, 18, shade(C["sky"], 0.8), r=8, sw=3),
               *[circle(cx + dx, cy + 100 + abs(dx) * -0.2, 10, "#ffffff", stroke=None, opacity=0.8) for dx in (-100, -50, 0, 50, 100)],
               ellipse(cx, cy, rx, ry, shade(C["sky"], 0.85)),
               ellipse(cx, cy + 4, rx - 14, ry - 8, C["white"], stroke=None),
               shine(cx - rx + 40, cy + 80, 10, 36, rot=15, opacity=0.4))


@img("BEV_CM_Milk_Liquid.png")
def bowl_milk(w, h):
    # inside the rim; grows from nothing as the milk is poured
    return doc(w, h, ellipse(w / 2, h / 2 + 4, w / 2 - 8, h / 2 - 8, C["milk"], stroke="#e8dcc0", sw=2),
               shine(w * 0.35, h * 0.45, w * 0.12, h * 0.12, opacity=0.8))


@img("BEV_CM_Cornflakes_Fill.png")
def bowl_flakes(w, h):
    # a heap of flakes in the rim, rising above it; nothing below the rim's front edge
    rim_y = h / 2
    return doc(w, h, path(f"M10,{rim_y} Q{w / 2},{8} {w - 10},{rim_y} Q{w / 2},{rim_y + 26} 10,{rim_y} Z", p.FLAKE, stroke=None,
                          opacity=0.9),
               p.flakes(w / 2, rim_y - 6, w * 0.38, h * 0.22, n=40, seed=11))


@FAMILY.pattern("BEC_CM_Tool_%d.png", (1, 2))
def cm_tool(w, h, k):
    # standing on the worktop: bottom at 516 for the centres (518,624) and (635,630)
    if k == 1:
        return doc(w, h, milk_carton_on_counter(w, h))
    return doc(w, h, ground_shadow(w / 2, h - 6, w * 0.42, 6), p.cornflakes_box(w, h - 4))


@FAMILY.pattern("BEC_CM_UseTool_%d.png", (1, 2))
def cm_held(w, h, k):
    return doc(w, h, p.carton(w, h) if k == 1 else p.cornflakes_box(w, h))


# ---------------------------------------------------------------- jam sandwich

@img("CM_Table_Plate.png")
def big_plate(w, h):
    return doc(w, h, ground_shadow(w / 2, h - 14, w * 0.46, 14), p.plate(w, h - 10, rim=C["pink"]))


@img("BEC_Plate_Bread.png")
def plate_bread(w, h):
    return doc(w, h, p.bread_slice(w, h))


@img("BEC_Plate_Jam.png")
def plate_jam(w, h):
    return doc(w, h, p.jam_blob(w / 2, h / 2, (w / 2 - 6) / 1.14, (h / 2 - 6) / 1.14))


@FAMILY.pattern("BEC_Thumb_%d.png", (1, 3))
def kitchen_button(w, h, k):
    if k == 1:
        icon = group(group(p.bread_slice(70, 64), transform="rotate(-12) translate(-6,4)"),
                     group(p.bread_slice(70, 64), transform="translate(26,14) rotate(10)"))
        icon = fit(icon, 100, 84, w * 0.6, h * 0.6, w * 0.2, h * 0.2)
        return doc(w, h, p.badge(w, h, C["yellow"], icon))
    icon = fit(group(p.banana(64, 40, 1)), 128, 70, w * 0.64, h * 0.5, w * 0.18, h * 0.25)
    return doc(w, h, p.badge(w, h, C["green"], icon))


@img("BEC_Thumb_2.png")
def jam_jar(w, h):
    # on the worktop at (606,628): bottom at 515, the open rim at 700 (the jar area (592,662) is
    # its mouth, where the spoon's bowl dips)
    return doc(w, h, p.jam_jar(w, h, top=h - (700 - 515)))


def jam_spoon(w, h, jam):
    """A spoon held at (0.7, 0.7): the handle runs to the top right, the bowl is at (34, h - 18),
    50 left of and 150 below the finger, the spoon tip the jar and the bread test."""
    bx, by = 34, h - 18
    parts = [line(bx + 10, by - 14, w - 10, 12, stroke=INK, sw=20), line(bx + 10, by - 14, w - 10, 12, stroke=C["steel"], sw=12),
             ellipse(bx + 2, by - 6, 24, 14, shade(C["steel"], 1.25), transform=f"rotate(-60 {bx + 2} {by - 6})")]
    if jam:
        parts.append(p.jam_blob(bx, by - 4, 16, 10))
    return "".join(parts)


@FAMILY.pattern("BEC_Jam_Spoon_%d.png", (1, 2))
def spoon(w, h, k):
    return doc(w, h, jam_spoon(w, h, jam=k == 2))


@img("BEV_Banana_Panal.png")
def banana_tray(w, h):
    return doc(w, h, rect(6, 14, w - 12, h - 20, shade(C["wood"], 0.8), r=30),
               rect(6, 6, w - 12, h - 20, C["wood"], r=30),
               rect(22, 20, w - 44, h - 50, shade(C["wood"], 1.2), r=22, stroke=None),
               group(p.banana(0, 0, 0.7), transform=f"translate({w - 100},{h - 50}) rotate(-10)"))


@FAMILY.pattern("BEC_Panal_Banana_%d.png", range(1, 6))
def banana_piece(w, h, k):
    return doc(w, h, p.banana_slice(w / 2, h / 2, min(w, h) / 2 - 4, turn=k * 13))


@FAMILY.pattern("BEC_Banana_Shadow_%d.png", range(1, 6))
def banana_outline(w, h, k):
    r = min(w, h) / 2 - 5
    return doc(w, h, circle(w / 2, h / 2, r, "#ffffff", stroke=None, opacity=0.35),
               circle(w / 2, h / 2, r, "none", stroke=C["brown"], sw=4, stroke_dasharray="9 7"))
