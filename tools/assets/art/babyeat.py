"""Level 6, feeding the baby: the wish bubbles, the food buttons, the foods on the table with their
bite frames, the glasses (back, front, milk, juice on one canvas) and the baby's eating lips.

The baby is the baby-care baby (babycare.py draws the shared layers); mouth at (384,566), the
mouth box (CloseNormal) at (390,577). Carried foods reach it as follows: cookie (anchor bottom) at
(385,535) covers 535..611; sandwich at (386,477) covers 477..587 with its bitten top edge at the
lips; the juice glass centred at (377,471) puts the straw top (centre + 45 + 55) at 571; the milk
glass centred at (380,536) holds its rim over the mouth; the spoon's bowl, 95 below its anchor,
lands on the lips from (446,654) turned 30 degrees."""
from . import baby as b
from . import pantry as p
from .kit import C, Family, circle, doc, ellipse, fit, group, panel_slot, path, rect, shade, shine, sparkle

FAMILY = Family("babyeat")
img = FAMILY.image


@FAMILY.pattern("BCV_C_Eat_Lip_%d.png", (1, 2, 3))
def eating(w, h, k):
    return doc(w, h, b.care_layer(b.mouth(b.CARE, {1: "wide", 2: "chew", 3: "open"}[k])))


@img("BCV_C_Drink_Lip.png")
def drinking(w, h):
    return doc(w, h, b.care_layer(b.mouth(b.CARE, "drink")))


# ---------------------------------------------------------------- foods

def cookies_icon(w, h):
    return (p.cookie(w * 0.36, h * 0.58, min(w, h) * 0.26) + p.cookie(w * 0.64, h * 0.58, min(w, h) * 0.26) +
            p.cookie(w * 0.5, h * 0.36, min(w, h) * 0.26))


def eaten_from_top(content, w, h, keep_from, uid):
    """`content` with everything above `keep_from` bitten away (a scalloped bite edge): fed at the
    mouth, what is left lies below the chewing lips instead of over them."""
    bites = "".join(f"q{-w / 12:.1f},{h * 0.09:.1f} {-w / 6:.1f},0 " for _ in range(6))
    return (f'<mask id="{uid}"><rect x="-10" y="-10" width="{w + 20}" height="{h + 20}" fill="#ffffff"/>'
            f'<path d="M-10,-10 L{w + 10},-10 L{w + 10},{keep_from} L{w},{keep_from} {bites}L-10,{keep_from} Z" '
            f'fill="#000000"/></mask>'
            f'<g mask="url(#{uid})">{content}</g>')


@FAMILY.pattern("BEV_Cookie_%d.png", (1, 2, 3))
def cookie(w, h, k):
    # Fed at (385, 535) the 76-high canvas covers the mouth (about 550..570, its y 41..61 here):
    # the bite frames keep only the cookie's bottom, below the lips.
    whole = p.cookie(w / 2, h / 2, min(w, h) / 2 - 4, bites=k - 1, uid=f"ck{k}")
    if k == 1:
        return doc(w, h, whole)
    return doc(w, h, eaten_from_top(whole, w, h, {2: h * 0.78, 3: h * 0.86}[k], f"ce{k}"))


def sandwich(w, h, bites=0, uid="s"):
    """A jam sandwich seen from the side: two slices with a red jam layer between; bites go
    into the top edge, which is the edge that reaches the lips."""
    crust, crumb = "#d9a05b", "#fbe7b8"
    body = (rect(w * 0.06, h * 0.6, w * 0.88, h * 0.32, crust, r=h * 0.12) +
            rect(w * 0.1, h * 0.63, w * 0.8, h * 0.22, crumb, r=h * 0.08, stroke=None) +
            path(f"M{w * 0.04},{h * 0.5} " + "".join(f"q{w * 0.055},{h * 0.14} {w * 0.115},0 " for _ in range(8)) +
                 f"L{w * 0.96},{h * 0.64} L{w * 0.04},{h * 0.64} Z", p.JAM, sw=3) +
            path(f"M{w * 0.06},{h * 0.52} C{w * 0.04},{h * 0.12} {w * 0.2},{h * 0.06} {w / 2},{h * 0.06} "
                 f"C{w * 0.8},{h * 0.06} {w * 0.96},{h * 0.12} {w * 0.94},{h * 0.52} Z", crust) +
            path(f"M{w * 0.12},{h * 0.46} C{w * 0.12},{h * 0.2} {w * 0.24},{h * 0.14} {w / 2},{h * 0.14} "
                 f"C{w * 0.76},{h * 0.14} {w * 0.88},{h * 0.2} {w * 0.88},{h * 0.46} Z", crumb, stroke=None) +
            shine(w * 0.3, h * 0.2, w * 0.1, h * 0.04, rot=-8, opacity=0.6))
    if not bites:
        return body
    holes = "".join(circle(w * x, h * y, w * 0.16, "#000000", stroke=None) for x, y in
                    ((0.5, 0.02), (0.28, 0.06), (0.72, 0.06), (0.4, 0.3), (0.62, 0.32), (0.5, 0.56))[:bites])
    return (f'<mask id="{uid}"><rect x="-10" y="-10" width="{w + 20}" height="{h + 20}" fill="#ffffff"/>{holes}</mask>'
            f'<g mask="url(#{uid})">{body}</g>')


@FAMILY.pattern("BEV_Bread_%d.png", range(1, 7))
def bread(w, h, k):
    # Frame 1 whole; each later frame one more bite out of the top, frame 6 only the crust is left.
    # Fed at (386, 477) the canvas reaches 587, over the mouth (about 550..570): the bite frames
    # draw the sandwich squeezed into the canvas's lower 66 %, its top below the lips.
    s = sandwich(w, h, bites=k - 1, uid=f"bb{k}")
    if k > 1:
        s = group(s, transform=f"translate(0,{h * 0.34:.1f}) scale(1,0.66)")
    return doc(w, h, s)


@img("BEV_Cornflakes_Bowl_Use.png")
def bowl(w, h):
    return doc(w, h, p.cereal_bowl(w, h, "flakes"))


@FAMILY.pattern("BEV_CornBowl_Spoon_%d.png", (1, 2))
def spoon(w, h, k):
    # Bowl of the spoon 10 left of the centre and 31 above the bottom (95 below the anchor at
    # (0.5, 0.7)), so turned by 30 at (446, 654) it lands on the mouth.
    return doc(w, h, group(p.upright_spoon(w * 0.9, h, load="flakes" if k == 2 else None),
                           transform=f"translate({w * 0.05 - 10},0)"))


# ---------------------------------------------------------------- glasses

@img("BEV_Use_Glass_1.png")
def glass_back(w, h):
    return doc(w, h, p.glass_back(w, h))


@img("BEV_Use_Glass_2.png")
def glass_front(w, h):
    return doc(w, h, p.glass_front(w, h))


@img("BEV_Use_Glass_Milk.png")
def glass_milk(w, h):
    return doc(w, h, p.liquid(w, h, C["milk"]))


@img("BEV_Use_Glass_AppleJuice.png")
def glass_juice(w, h):
    return doc(w, h, p.liquid(w, h, p.JUICE))


def glass_icon(colour, straw):
    w, h = 104, 128
    parts = [p.glass_back(w, h), p.liquid(w, h, colour), p.glass_front(w, h)]
    if straw:
        parts.insert(0, path("M58,-34 L66,60", "none", stroke=C["red"], sw=12))
    return group(*parts)


# ---------------------------------------------------------------- buttons and wishes

def apple_juice_icon():
    return group(glass_icon(p.JUICE, True), p.apple(104, 108, 26))


ICONS = {1: (lambda: cookies_icon(130, 120), 130, 120),
         2: (apple_juice_icon, 140, 170),
         3: (lambda: glass_icon(C["milk"], False), 104, 128),
         4: (lambda: p.cereal_bowl(170, 110, "flakes"), 170, 110),
         5: (lambda: sandwich(140, 110), 140, 110)}
_FILL = {1: C["yellow"], 2: C["orange"], 3: C["sky"], 4: C["mint"], 5: C["pink"]}


@FAMILY.pattern("BEV_PanalTool_%d.png", range(1, 6))
def button(w, h, k):
    draw, nw, nh = ICONS[k]
    return doc(w, h, panel_slot(w, h, _FILL[k]), fit(draw(), nw, nh, w - 40, h - 44, 20, 16))


# The cloud's puffs (x, y, radius as fractions); the right one ends at 0.94 w, so the bubble at
# (503, 680) stays 15 inside the screen's right edge.
PUFFS = ((0.38, 0.42, 0.26), (0.6, 0.3, 0.26), (0.78, 0.45, 0.18), (0.62, 0.58, 0.24), (0.42, 0.6, 0.2))


@FAMILY.pattern("BEV_ThinkPopup_%d.png", range(1, 6))
def think(w, h, k):
    # Anchored at its lower left at (503,680), beside the baby's head: two small puffs lead from
    # that corner up to the cloud with the wished food.
    cloud = "".join(circle(w * x, h * y, min(w, h) * r, "#ffffff") for x, y, r in
                    PUFFS)
    inner = "".join(circle(w * x, h * y, min(w, h) * r - 4, "#ffffff", stroke=None) for x, y, r in PUFFS)
    draw, nw, nh = ICONS[k]
    return doc(w, h, circle(w * 0.07, h * 0.93, 9, "#ffffff"), circle(w * 0.17, h * 0.82, 14, "#ffffff"),
               cloud, inner, fit(draw(), nw, nh, w * 0.5, h * 0.5, w * 0.34, h * 0.2),
               sparkle(w * 0.86, h * 0.18, 10))
