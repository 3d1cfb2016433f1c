"""Title screen, level screen, loading screen and exit popup.

The title mother's layers (face, hair, closed eyes, lips) share one 240x270 canvas placed at
(123, 668) in her body; the baby's layers (face with eye holes, eye white, lens, closed eyes, lips)
share one 170x170 canvas at (159, 333) in the baby's body, which sits in the pram."""
from . import medical as m
from . import mom
from .kit import (C, INK, Family, FaceRig, circle, doc, ellipse, eye_lens, eye_white, eyes_closed, face_skin, fit,
                  ground_shadow, group, hair_baby, heart, lin_grad, lips, path, poly, rect, round_button, shade,
                  shine, sparkle, star, text)
from .momcare import baby_in_arms, VIEWER_GLASS
from .momeat import burger

FAMILY = Family("menus")
img = FAMILY.image

MOM = mom.FACE.scaled(0.75, 240, 270)
BABY = FaceRig(w=170, h=170, cx=85, cy=88, rx=62, ry=58, eye_dx=24, eye_y=86, eye_r=13, mouth_y=120, mouth_w=26)


def sky_bg(w, h, grad_id, top, bottom):
    return [rect(0, 0, w, h, f"url(#{grad_id})", stroke=None),
            *[group(ellipse(0, 0, 60, 24, "#ffffff", stroke=None), ellipse(40, -14, 40, 26, "#ffffff", stroke=None),
                    transform=f"translate({x},{y})", opacity=0.9) for x, y in ((120, 150), (560, 90), (650, 330))]]


@img("YOVA_MS_Bg.png")
def title_bg(w, h):
    return doc(w, h, *sky_bg(w, h, "sky", "#bfe9ff", "#fff1f6"),
               path(f"M0,{h * 0.72} Q{w * 0.3},{h * 0.64} {w * 0.6},{h * 0.7} T{w},{h * 0.68} L{w},{h} L0,{h} Z", C["green"]),
               path(f"M0,{h * 0.8} Q{w * 0.4},{h * 0.74} {w},{h * 0.8} L{w},{h} L0,{h} Z", shade(C["green"], 0.88), stroke=None),
               *[star(x, y, 10, C["yellow"], sw=2) for x, y in ((60, 420), (700, 500), (250, 300), (520, 220))],
               *[circle(x, h * 0.84 + (x % 3) * 20, 8, C["pink"], sw=2) for x in range(40, w, 110)],
               defs=lin_grad("sky", "#bfe9ff", "#fff1f6"))


@img("YOVA_Titel.png")
def title(w, h):
    return doc(w, h, rect(10, 20, w - 20, h - 40, C["white"], r=60, opacity=0.85),
               text(w / 2, h * 0.45, "Mommy &amp; Baby", 64, C["rose"], sw=10, stroke="#ffffff"),
               text(w / 2, h * 0.78, "Care", 86, C["blue"], sw=10, stroke="#ffffff"),
               heart(70, 70, 50, C["red"], sw=3), heart(w - 70, 70, 50, C["red"], sw=3),
               sparkle(w - 110, h - 50, 20), sparkle(110, h - 50, 20))


def title_mom_body(w, h, k):
    # Standing mother; the neck is at x 123 under the face canvas; frames wave the right arm.
    cx, dress = 123, C["rose"]
    angle = (-40, -20, 0, -20, -40)[k - 1]
    arm = group(path("M0,0 C30,-10 50,-20 66,-46 L88,-32 C70,0 40,20 6,26 Z", shade(dress, 0.92)),
                circle(80, -46, 18, C["skin"]),
                transform=f"translate({cx + 80},110) rotate({angle})")
    return doc(w, h,
               rect(cx - 20, 0, 40, 60, C["skin"], r=16),
               path(f"M{cx - 80},60 Q{cx},80 {cx + 80},60 L{cx + 100},400 Q{cx},430 {cx - 100},400 Z", dress),
               ellipse(cx + 10, 250, 90, 95, shade(dress, 1.15)),
               shine(cx - 30, 200, 30, 12, rot=-25, opacity=0.35),
               path(f"M{cx - 80},70 C{cx - 110},130 {cx - 100},220 {cx - 60},250", "none", stroke=shade(dress, 0.9), sw=26),
               path(f"M{cx - 80},70 C{cx - 110},130 {cx - 100},220 {cx - 60},250", "none", sw=3),
               circle(cx - 56, 254, 16, C["skin"]),
               arm,
               rect(cx - 60, 410, 40, 200, C["skin"], r=18), rect(cx + 20, 410, 40, 200, C["skin"], r=18),
               ellipse(cx - 40, 612, 34, 14, C["red"]), ellipse(cx + 40, 612, 34, 14, C["red"]))


@FAMILY.pattern("YOVA_MS_Mom_Body_%d.png", range(1, 6))
def mom_body(w, h, k):
    return title_mom_body(w, h, k)


@img("YOVA_MS_Main_Face.png")
def mom_face(w, h):
    return doc(w, h, mom.face(MOM))


@img("YOVA_MS_Main_Hair.png")
def mom_hair(w, h):
    return doc(w, h, mom.hair(MOM))


@img("YOVA_MS_Main_Close.png")
def mom_close(w, h):
    return doc(w, h, mom.closed(MOM))


@img("YOVA_MS_Main_Normal_Lip.png")
def mom_lip(w, h):
    return doc(w, h, lips(MOM, "normal"))


@img("YOVA_MS_Main_Happy_Lip.png")
def mom_happy(w, h):
    return doc(w, h, lips(MOM, "happy"))


@img("YOVA_MS_Baby_Cart_Front.png")
def pram_front(w, h):
    top = h - 240   # the front panel fills the lower 240 px; the baby shows above it
    return doc(w, h, path(f"M10,{top} L{w - 10},{top} C{w - 10},{h - 40} {w - 80},{h - 10} {w / 2},{h - 10} "
                          f"C80,{h - 10} 10,{h - 40} 10,{top} Z", C["sky"]),
               path(f"M10,{top} L{w - 10},{top}", "none", stroke="#ffffff", sw=14),
               path(f"M10,{top} L{w - 10},{top}", "none", sw=4),
               *[star(x, top + 90, 16, C["yellow"], sw=3) for x in (90, 160, 230)],
               heart(160, top + 160, 40, C["pink"], sw=3))


@img("YOVA_MS_Baby_Cart_Back.png")
def pram_back(w, h):
    top = h - 240
    return doc(w, h, path(f"M14,{top + 20} C10,{top - 150} 120,{top - 200} 180,{top - 160} L180,{top + 20} Z", C["blue"]),
               *[path(f"M{40 + i * 40},{top + 10} L{60 + i * 30},{top - 150}", "none", stroke=shade(C["blue"], 0.8), sw=4)
                 for i in range(3)],
               rect(14, top - 10, w - 28, 60, shade(C["sky"], 0.7), r=20))


@img("YOVA_MS_Baby_Cart_Wheel.png")
def wheel(w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    spokes = "".join(path(f"M{cx},{cy} L{cx},{cy - r + 10}", "none", stroke=C["steel"], sw=4,
                          transform=f"rotate({a} {cx} {cy})") for a in range(0, 360, 45))
    return doc(w, h, circle(cx, cy, r, C["dark"]), circle(cx, cy, r - 9, C["white"], sw=3), spokes,
               circle(cx, cy, 8, C["yellow"], sw=3))


@FAMILY.pattern("YOVA_MS_Main_Baby_Ani_%d.png", range(1, 5))
def baby_body(w, h, k):
    # Torso under the face canvas (neck at x 159, just above the image top); arms wave by frame.
    cx = 159
    lift = (0, 20, 40, 20)[k - 1]
    arms = "".join(group(path("M0,0 C20,-20 40,-50 44,-80", "none", stroke=C["skin"], sw=26),
                         path("M0,0 C20,-20 40,-50 44,-80", "none", stroke=INK, sw=3, opacity=0.0),
                         circle(44, -84, 16, C["skin"]),
                         transform=f"translate({cx + s * 60},130) scale({s},1) rotate({30 - lift})") for s in (-1, 1))
    return doc(w, h, arms, path(f"M{cx - 70},40 Q{cx},0 {cx + 70},40 L{cx + 80},190 L{cx - 80},190 Z", C["yellow"]),
               path(f"M{cx - 30},24 Q{cx},46 {cx + 30},24", "none", stroke="#ffffff", sw=8),
               *[circle(cx + dx, 110 + dy, 8, "#ffffff", stroke=None, opacity=0.8) for dx, dy in ((-30, 0), (20, 30), (40, -10))])


@img("YOVA_MS_Main_Baby_Face.png")
def baby_face(w, h):
    return doc(w, h, face_skin(BABY, eyes="holes", brows=False), hair_baby(BABY))


@img("YOVA_MS_Main_Baby_White.png")
def baby_white(w, h):
    return doc(w, h, eye_white(BABY))


@img("YOVA_MS_Main_Baby_Lens.png")
def baby_lens(w, h):
    return doc(w, h, eye_lens(BABY))


@img("YOVA_MS_Main_Baby_Close.png")
def baby_close(w, h):
    return doc(w, h, eyes_closed(BABY))


@img("YOVA_MS_Main_Baby_Normal_Lip.png")
def baby_lip(w, h):
    return doc(w, h, lips(BABY, "normal"))


@img("YOVA_MS_Main_Baby_Happy_Lip.png")
def baby_happy(w, h):
    return doc(w, h, lips(BABY, "happy"))


@img("YOVA_MS_Play.png")
def play(w, h):
    return doc(w, h, round_button(w, h, C["green"], "play"))


@img("YOVA_LS_BG.png")
def level_bg(w, h):
    # a winding path from the bottom (level 1) to the top (level 6)
    return doc(w, h, *sky_bg(w, h, "lsky", "#d9f2ff", "#fff4e0"),
               path(f"M0,{h * 0.45} Q{w / 2},{h * 0.38} {w},{h * 0.45} L{w},{h} L0,{h} Z", C["mint"], stroke=None),
               path(f"M200,{h} C200,{h - 200} 600,{h - 200} 590,{h - 420} C580,{h - 560} 250,{h - 520} 300,{h - 680} "
                    f"C340,{h - 800} 560,{h - 760} 560,{h - 900}", "none", stroke="#fff1cf", sw=70),
               path(f"M200,{h} C200,{h - 200} 600,{h - 200} 590,{h - 420} C580,{h - 560} 250,{h - 520} 300,{h - 680} "
                    f"C340,{h - 800} 560,{h - 760} 560,{h - 900}", "none", stroke="#e9c98e", sw=6, stroke_dasharray="20 16"),
               defs=lin_grad("lsky", "#d9f2ff", "#fff4e0"))


def tub(w, h):
    return group(ellipse(w / 2, h * 0.45, w * 0.42, h * 0.12, "#bfeaff"),
                 path(f"M{w * 0.08},{h * 0.45} Q{w * 0.1},{h * 0.9} {w / 2},{h * 0.9} Q{w * 0.9},{h * 0.9} {w * 0.92},{h * 0.45} Z", C["white"]),
                 *[circle(w * x, h * y, r, "#ffffff", sw=2.5, opacity=0.9) for x, y, r in
                   ((0.3, 0.35, 14), (0.45, 0.28, 18), (0.62, 0.33, 12), (0.72, 0.24, 10))],
                 rect(w * 0.2, h * 0.9, 14, 18, C["steel"], r=4, sw=3), rect(w * 0.75, h * 0.9, 14, 18, C["steel"], r=4, sw=3))


def bottle(w, h):
    return group(rect(w * 0.3, h * 0.3, w * 0.4, h * 0.62, C["white"], r=20),
                 rect(w * 0.3, h * 0.55, w * 0.4, h * 0.37, C["milk"], r=18, stroke=None),
                 rect(w * 0.26, h * 0.22, w * 0.48, h * 0.1, C["pink"], r=8),
                 path(f"M{w * 0.38},{h * 0.22} Q{w / 2},{h * 0.02} {w * 0.62},{h * 0.22} Z", "#f6c07a"),
                 *[path(f"M{w * 0.34},{h * y} L{w * 0.44},{h * y}", "none", sw=3) for y in (0.45, 0.55, 0.65)])


def diaper(w, h):
    return group(path(f"M{w * 0.1},{h * 0.3} L{w * 0.9},{h * 0.3} Q{w * 0.85},{h * 0.85} {w / 2},{h * 0.88} "
                      f"Q{w * 0.15},{h * 0.85} {w * 0.1},{h * 0.3} Z", C["white"]),
                 rect(w * 0.08, h * 0.26, w * 0.84, h * 0.1, C["sky"], r=8),
                 star(w / 2, h * 0.58, w * 0.1, C["yellow"], sw=3))


_ICONS = {
    1: (C["sky"], lambda: m.stethoscope(260, 200), (260, 200)),
    2: (C["yellow"], lambda: burger(130, 110), (130, 110)),
    3: (C["pink"], lambda: baby_in_arms(300, 240), (300, 240)),
    4: (C["mint"], lambda: tub(200, 160), (200, 160)),
    5: (C["lilac"], lambda: diaper(200, 160), (200, 160)),
    6: (C["cream"], lambda: bottle(160, 200), (160, 200)),
}


# Where each level's tile is drawn in its 240x250 picture canvas (x0, y0, x1, y1 from the top
# left). The pictures and captions stand where the level screen puts them (picture k's bottom
# centre, caption k's bottom centre); each tile is cut so that its own caption lies across its
# top edge (caption 2 just above it) and no other caption or tile lies on it: caption 1 below
# tile 3, caption 2 below tile 4, caption 4 beside tile 5 and below tile 6.
_TILES = {1: (4, 28, 236, 246), 2: (4, 4, 236, 246), 3: (4, 2, 236, 230), 4: (3, 7, 237, 210),
          5: (3, 79, 179, 241), 6: (4, 67, 236, 225)}


@FAMILY.pattern("YOVA_LS_Icon_%d.png", range(1, 7))
def level_icon(w, h, k):
    fill, draw, nominal = _ICONS[k]
    x0, y0, x1, y1 = _TILES[k]
    tw, th = x1 - x0, y1 - y0
    # the picture in the part the caption leaves free (its lower 80 %)
    pad = 18
    return doc(w, h, ground_shadow((x0 + x1) / 2, y1 - 6, tw * 0.4, 8),
               rect(x0 + 4, y0 + 6, tw - 8, th - 10, shade(fill, 0.8), r=30),
               rect(x0 + 4, y0 + 2, tw - 8, th - 10, fill, r=30),
               fit(draw(), *nominal, tw - 2 * pad, th * 0.72 - pad, x0 + pad, y0 + th * 0.24),
               circle(x0 + 26, y1 - 30, 18, C["orange"], sw=3), text(x0 + 26, y1 - 21, str(k), 24, "#ffffff", sw=0))


_CAPTIONS = {1: "Check-up", 2: "Mom's Meal", 3: "Mom Care", 4: "Baby Bath", 5: "Baby Care", 6: "Baby Food"}


@FAMILY.pattern("YOVA_LS_Text_%d.png", range(1, 7))
def level_caption(w, h, k):
    # The ribbon 184 wide in the middle of its 220 canvas: the captions' ends stay off the
    # neighbouring tiles.
    a, b = 18, w - 18
    return doc(w, h, path(f"M{a},10 L{b},10 L{b - 14},{h / 2} L{b},{h - 6} L{a},{h - 6} L{a + 14},{h / 2} Z", C["rose"]),
               text(w / 2, h / 2 + 9, _CAPTIONS[k], 25, "#ffffff", sw=5, stroke=shade(C["rose"], 0.6)))


@img("Loding_Sreen_ProgressBar_2.png")
def bar_frame(w, h):
    # upright: the loading screen turns it by -90 degrees into a horizontal frame
    return doc(w, h, rect(4, 4, w - 8, h - 8, C["white"], r=(w - 8) / 2),
               rect(12, 12, w - 24, h - 24, shade(C["grey"], 1.1), r=(w - 24) / 2, stroke=None))


@img("Loding_Sreen_Common_ProgressBar_1.png")
def bar(w, h):
    stripes = "".join(poly([(x, 0), (x + 20, 0), (x - 10, h), (x - 30, h)], "#ffffff", stroke=None, opacity=0.3)
                      for x in range(0, w + 40, 40))
    return doc(w, h, rect(0, 0, w, h, C["pink"], r=h / 2, stroke=None),
               f'<clipPath id="bar"><rect width="{w}" height="{h}" rx="{h / 2}"/></clipPath>',
               f'<g clip-path="url(#bar)">{stripes}</g>')


@img("exit_popup_tranperent_bg.png")
def shade_bg(w, h):
    return doc(w, h, rect(0, 0, w, h, "#000000", stroke=None, opacity=0.6))


@img("ExitPopup_popup.png")
def exit_board(w, h):
    # No words: a door with a question mark tells the child "leave?"
    return doc(w, h, rect(6, 16, w - 12, h - 22, shade(C["cream"], 0.8), r=40), rect(6, 6, w - 12, h - 22, C["cream"], r=40),
               rect(w / 2 - 60, 40, 120, 170, C["wood"], r=12), circle(w / 2 + 36, 130, 8, C["gold"], sw=3),
               circle(w / 2 + 150, 110, 50, C["orange"]), text(w / 2 + 150, 136, "?", 72, "#ffffff"))


def wide_button(w, h, fill, glyph):
    # the round button's glyph on a pill (the button's own disc would double the outline)
    g = round_button(h, h, fill, glyph).split("/>", 3)[3]
    return doc(w, h, rect(4, 8, w - 8, h - 12, shade(fill, 0.7), r=h / 2 - 8), rect(4, 4, w - 8, h - 12, fill, r=h / 2 - 8),
               shine(w * 0.35, 20, w * 0.2, 7, opacity=0.45), group(g, transform=f"translate({(w - h) / 2},-4)"))


@img("exit_popup_yes_button.png")
def yes(w, h):
    return wide_button(w, h, C["green"], "yes")


@img("exit_popup_no_button.png")
def no(w, h):
    return wide_button(w, h, C["red"], "no")


@img("exit_popup_More.png")
def more(w, h):
    return wide_button(w, h, C["purple"], "more")
