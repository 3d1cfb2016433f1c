"""Pieces that several scenes share: the tutorial hand, rings, arrow, top-bar buttons, tick marks,
touch areas, empty panel slots, the dim layer, the progress gauge, the clock and the kitchen table."""
from .kit import (C, INK, Family, panel_slot, circle, doc, ellipse, ground_shadow, group, line, path, pointing_hand,
                  poly, rect, round_button, shade, shine, star, tick)

FAMILY = Family("shared")
img = FAMILY.image


@img("CloseNormal.png")
def close_normal(w, h):
    # Never meant to be seen (touch areas sit below the background); a plain close glyph.
    r = min(w, h) / 2 - 2
    return doc(w, h, circle(w / 2, h / 2, r, C["red"], sw=2),
               path(f"M{w * 0.33},{h * 0.33} L{w * 0.67},{h * 0.67} M{w * 0.67},{h * 0.33} L{w * 0.33},{h * 0.67}",
                    "none", stroke="#ffffff", sw=4))


@img("Hand_Indication.png")
def hand(w, h):
    # Drawn at half the canvas about the fingertip (0, 0.13 h), the game's anchor: the
    # scenes show the hand at 1.2 to 2 times and point it at things near the screen's edges, and
    # the full-size hand reached up to 140 points past them.
    tip = 0.13 * h
    return doc(w, h, group(pointing_hand(w, h), transform=f"translate(0,{tip:.2f}) scale(0.5) translate(0,{-tip:.2f})"))


@img("Round_indication.png")
def ring(w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    return doc(w, h, circle(cx, cy, r - 8, "none", stroke="#ffffff", sw=12, opacity=0.9),
               circle(cx, cy, r - 8, "none", stroke=C["orange"], sw=6),
               circle(cx, cy, r - 22, "none", stroke=C["yellow"], sw=4, stroke_dasharray="10 8"))


@img("arrow.png")
def arrow(w, h):
    # Points down: the game anchors it at its bottom centre, the tip.
    pts = [(w * 0.3, 4), (w * 0.7, 4), (w * 0.7, h * 0.5), (w - 4, h * 0.5), (w / 2, h - 4), (4, h * 0.5),
           (w * 0.3, h * 0.5)]
    return doc(w, h, poly(pts, C["orange"]), shine(w * 0.42, h * 0.25, w * 0.06, h * 0.15, opacity=0.5))


@img("OXA_btn_level.png")
def btn_home(w, h):
    return doc(w, h, round_button(w, h, C["orange"], "home"))


@img("OXA_btn_moregames.png")
def btn_more(w, h):
    return doc(w, h, round_button(w, h, C["purple"], "more"))


@img("OXA_btn_next.png")
def btn_next(w, h):
    return doc(w, h, round_button(w, h, C["green"], "next"))


@img("CM_Button_Common.png")
def button_common(w, h):
    return doc(w, h, panel_slot(w, h),
               rect(22, 22, w - 44, h - 48, "none", r=16, stroke=shade(C["cream"], 0.8), sw=4,
                    stroke_dasharray="10 8"))


@img("Commom_Blank_button.png")
def button_blank(w, h):
    return button_common(w, h)


@img("Common_Tranferent.png")
def dim(w, h):
    return doc(w, h, rect(0, 0, w, h, "#000000", stroke=None, opacity=0.55))


@img("MCV_Right_Sign.png")
def right_sign(w, h):
    s = min(w, h)
    return doc(w, h, tick(w / 2, h / 2, s - 6))


@img("MCV_Progress_Back.png")
def progress_back(w, h):
    # A test-tube gauge; the bar image fills its inner window from the bottom.
    return doc(w, h, rect(4, 4, w - 8, h - 8, C["white"], r=(w - 8) / 2),
               rect(12, 12, w - 24, h - 24, shade(C["grey"], 1.2), r=(w - 24) / 2, stroke=None),
               shine(w * 0.32, h * 0.3, w * 0.08, h * 0.2, opacity=0.8))


@img("MCV_Progress_Front.png")
def progress_front(w, h):
    return doc(w, h, rect(0, 0, w, h, C["pink"], r=w / 2, stroke=None),
               rect(w * 0.18, h * 0.06, w * 0.22, h * 0.88, "#ffffff", r=w * 0.1, stroke=None, opacity=0.45))


@img("MCV_Timer.png")
def timer(w, h):
    # At (700, 700) the canvas reaches x 800: the clock is drawn 66 round its centre so it ends
    # at x 766, inside the screen.
    cx, cy, r = w / 2, h / 2, 64
    ticks = "".join(line(cx, cy - r + 12, cx, cy - r + 22, sw=4, transform=f"rotate({a} {cx} {cy})")
                    for a in range(0, 360, 30))
    return doc(w, h, circle(cx, cy, r, C["sky"]), circle(cx, cy, r - 12, C["white"], sw=3), ticks,
               shine(cx - r * 0.35, cy - r * 0.55, r * 0.3, r * 0.1, rot=-30))


@img("MCV_Timer_Small_Fork.png")
def timer_hand(w, h):
    # Anchored at its foot (0.5, 0): it turns about the clock's centre; 50 long, inside the dial
    # (radius 52), in the canvas's lower part.
    t = h - 50
    return doc(w, h, path(f"M{w / 2},{t} L{w - 2},{t + 20} L{w * 0.66},{h - 2} L{w * 0.34},{h - 2} L2,{t + 20} Z",
                          C["red"], sw=2.5))


@img("MCV_Timer_Static_Fork.png")
def timer_static(w, h):
    # Drawn on the clock's own canvas: the short hand and the cap that covers the turning hand's foot.
    cx, cy = w / 2, h / 2
    return doc(w, h, rect(cx - 6, cy - 6, 40, 12, C["navy"], r=6, sw=3),
               circle(cx, cy, 12, C["gold"], sw=3))


@img("CM_Table.png")
def table(w, h):
    # The kitchen table fills the lower screen; the popup backgrounds show above it.
    top = h * 0.64
    return doc(w, h, rect(-10, top + 14, w + 20, h - top, shade(C["wood"], 0.8), r=0),
               rect(-10, top, w + 20, 40, C["wood"], r=12),
               path(f"M-10,{top + 54} L{w + 10},{top + 54}", "none", stroke=shade(C["wood"], 0.7), sw=3),
               *[path(f"M{x},{top + 70} q30,{40} 0,{120}", "none", stroke=shade(C["wood"], 0.65), sw=3, opacity=0.5)
                 for x in range(60, w, 170)])


def _spoon(w, h, kind):
    cy = h / 2
    handle = rect(w * 0.34, cy - 7, w * 0.62, 14, C["steel"], r=7)
    if kind == "spoon":
        head = ellipse(w * 0.2, cy, w * 0.17, h * 0.34, shade(C["steel"], 1.25))
    elif kind == "fork":
        head = path(f"M{w * 0.36},{cy - 8} L{w * 0.28},{cy - h * 0.36} L{w * 0.04},{cy - h * 0.36} L{w * 0.04},{cy - h * 0.24} "
                    f"L{w * 0.2},{cy - h * 0.24} L{w * 0.2},{cy - h * 0.08} L{w * 0.04},{cy - h * 0.08} L{w * 0.04},{cy + h * 0.08} "
                    f"L{w * 0.2},{cy + h * 0.08} L{w * 0.2},{cy + h * 0.24} L{w * 0.04},{cy + h * 0.24} L{w * 0.04},{cy + h * 0.36} "
                    f"L{w * 0.28},{cy + h * 0.36} L{w * 0.36},{cy + 8} Z", shade(C["steel"], 1.25))
    else:
        head = path(f"M{w * 0.36},{cy - 9} L{w * 0.04},{cy - h * 0.2} Q{w * 0.02},{cy + h * 0.12} {w * 0.36},{cy + 9} Z",
                    shade(C["steel"], 1.3))
    return doc(w, h, ground_shadow(w / 2, cy + h * 0.3, w * 0.45, h * 0.12), handle, head,
               shine(w * 0.6, cy - 2, w * 0.2, 2.5, opacity=0.7))


@FAMILY.pattern("CM_Spoon_%d.png", range(1, 4))
def cutlery(w, h, k):
    return _spoon(w, h, {1: "spoon", 2: "fork", 3: "knife"}[k])
