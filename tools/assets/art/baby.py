"""The baby, drawn in screen space and cut into the layers the scenes stack.

Everything here is drawn in design-screen coordinates (x right, y DOWN from the top of the
768x1024 screen, so game point (x, y) is screen (x, 1024 - y)). `on_canvas` moves such a
drawing into an image whose centre the game places at a given point: every layer of one baby
is drawn once in screen space and each image only differs by where the scene puts it, so the
layers line up whatever their placement.

Two babies:
  BATH  sits in the tub (level 4). All layers at (370, 320) in the tub, the body at (370, 330);
        canvas 440x640. A small head on top: centre at game (372, 566), eyes 568, mouth 545, chin
        508, top 624, so the shampoo bubbles (y 527..590) lie on the head and the soap bubbles
        (x 280..464, y 346..504) on the shoulders, chest and tummy below the chin, clear of the
        eyes and mouth; the tummy (the bubble-bath hint at (396, 381)) is just above the water.
  CARE  sits on the mat (levels 5 and 6). Body, face, lips and lids at (384, 512), eye white at
        (384, 636), lens at (384, 631); canvas 560x780. Head centre (384, 640), eyes 633, mouth
        566 (the feeding mouth box at (390, 577) and the pacifier at (384, 562) sit on it),
        hips at 363 (diaper), knees at (290|478, 294) (injury 4 on the right knee).
"""
from .kit import (C, INK, FaceRig, circle, ellipse, eye_lens, eye_white, eyes_closed, face_skin, group, hair_baby,
                  lips, path, shade, shine)

SCREEN_H = 1024


def sy(game_y):
    """Game y (up) to screen y (down)."""
    return SCREEN_H - game_y


def on_canvas(fragment, px, py, w, h):
    """A screen-space drawing moved into a w x h image that the game centres on (px, py)."""
    ox, oy = px - w / 2, sy(py) - h / 2
    return group(fragment, transform=f"translate({-ox:.2f},{-oy:.2f})")


# Rigs in screen space; w/h are the screen so the eye-hole mask covers everything.
BATH = FaceRig(w=768, h=SCREEN_H, cx=372, cy=sy(566), rx=80, ry=58, eye_dx=30, eye_y=sy(568), eye_r=12,
               mouth_y=sy(545), mouth_w=28)
CARE = FaceRig(w=768, h=SCREEN_H, cx=384, cy=sy(640), rx=112, ry=102, eye_dx=42, eye_y=sy(633), eye_r=18,
               mouth_y=sy(566), mouth_w=42)

BATH_CANVAS = (440, 640)
BATH_AT = (370, 320)
BATH_BODY_AT = (370, 330)
CARE_CANVAS = (560, 780)
CARE_AT = (384, 512)
CARE_WHITE_AT = (384, 636)
CARE_LENS_AT = (384, 631)


def limb(d, width, skin=None):
    """A soft round limb along path d: an outline stroke under a skin stroke."""
    skin = skin or C["skin"]
    return (path(d, "none", stroke=INK, sw=width + 2 * 4) +
            path(d, "none", stroke=skin, sw=width))


def hand(x, y, r=17, skin=None):
    return circle(x, y, r, skin or C["skin"])


def head(rig):
    """The face layer: head with eye holes (white and lens show from below), hair curl."""
    return face_skin(rig, eyes="holes", brows=False) + hair_baby(rig)


def white(rig):
    return eye_white(rig)


def lens(rig):
    return eye_lens(rig)


def lids(rig):
    return eyes_closed(rig)


def mouth(rig, expr):
    if expr == "drink":
        # lips pursed round a straw or a glass rim
        x, y, hw = rig.cx, rig.mouth_y, rig.mouth_w / 2
        return (ellipse(x, y + hw * 0.1, hw * 0.42, hw * 0.36, C["lip"], sw=4) +
                ellipse(x, y + hw * 0.1, hw * 0.16, hw * 0.12, "#9b2f3a", stroke=None))
    return lips(rig, expr)


# ---------------------------------------------------------------- the bath baby

def bath_body(frame):
    """Neck, shoulders, chest and tummy above the water, arms by frame (1 resting, 2 half up, 3 up:
    the kick). The shoulders rise to the chin (508) so the top row of soap bubbles (y 492..504)
    sits on them; the belly button at (380, 384) marks the tummy."""
    skin = C["skin"]
    cx = BATH.cx
    neck = sy(520)
    hands = {1: ((240, sy(372)), (504, sy(372))),
             2: ((222, sy(430)), (522, sy(430))),
             3: ((212, sy(492)), (532, sy(492)))}[frame]
    (lx, ly), (rx_, ry_) = hands
    shoulder = sy(470)
    parts = [
        limb(f"M{cx - 100},{shoulder} Q{lx + 10},{(shoulder + ly) / 2 + 10} {lx},{ly}", 34),
        limb(f"M{cx + 100},{shoulder} Q{rx_ - 10},{(shoulder + ry_) / 2 + 10} {rx_},{ry_}", 34),
        # round shoulders, a chubby middle, narrower again under the water
        path(f"M{cx - 26},{neck} L{cx - 28},{sy(512)} C{cx - 80},{sy(514)} {cx - 116},{sy(500)} {cx - 120},{sy(464)} "
             f"C{cx - 128},{sy(420)} {cx - 130},{sy(370)} {cx - 120},{sy(320)} L{cx - 110},{sy(150)} "
             f"L{cx + 110},{sy(150)} L{cx + 120},{sy(320)} C{cx + 130},{sy(370)} {cx + 128},{sy(420)} {cx + 120},{sy(464)} "
             f"C{cx + 116},{sy(500)} {cx + 80},{sy(514)} {cx + 28},{sy(512)} L{cx + 26},{neck} Z", skin),
        path(f"M{cx - 70},{sy(402)} Q{cx + 8},{sy(352)} {cx + 86},{sy(402)}", "none", stroke=C["skin_dark"], sw=3,
             opacity=0.5),
        shine(cx - 62, sy(470), 22, 10, rot=-20, opacity=0.35),
        hand(lx, ly, 20), hand(rx_, ry_, 20),
        circle(cx + 8, sy(384), 5, C["skin_dark"], stroke=None),
    ]
    return group(*parts)


# ---------------------------------------------------------------- the baby on the mat

def care_body():
    """Sitting front view: torso 520..364, arms to the sides, legs in a V with the knees at 294."""
    cx = CARE.cx
    skin = C["skin"]
    parts = [
        # legs first, the torso covers their tops
        limb(f"M{cx - 52},{sy(368)} Q{cx - 96},{sy(330)} {cx - 94},{sy(294)} Q{cx - 98},{sy(250)} {cx - 110},{sy(214)}", 62),
        limb(f"M{cx + 52},{sy(368)} Q{cx + 96},{sy(330)} {cx + 94},{sy(294)} Q{cx + 98},{sy(250)} {cx + 110},{sy(214)}", 62),
        ellipse(cx - 116, sy(196), 40, 24, skin), ellipse(cx + 116, sy(196), 40, 24, skin),
        *[circle(cx + s * (116 + dx), sy(214) - 2, 6, skin, sw=2.5) for s in (-1, 1) for dx in (-22, -8, 6)],
        # arms
        limb(f"M{cx - 80},{sy(505)} Q{cx - 130},{sy(470)} {cx - 150},{sy(414)}", 40),
        limb(f"M{cx + 80},{sy(505)} Q{cx + 130},{sy(470)} {cx + 150},{sy(414)}", 40),
        # torso: round tummy
        path(f"M{cx - 26},{sy(545)} L{cx - 28},{sy(528)} C{cx - 84},{sy(526)} {cx - 100},{sy(500)} {cx - 100},{sy(460)} "
             f"C{cx - 104},{sy(410)} {cx - 96},{sy(370)} {cx - 60},{sy(350)} C{cx - 30},{sy(338)} {cx + 30},{sy(338)} "
             f"{cx + 60},{sy(350)} C{cx + 96},{sy(370)} {cx + 104},{sy(410)} {cx + 100},{sy(460)} "
             f"C{cx + 100},{sy(500)} {cx + 84},{sy(526)} {cx + 28},{sy(528)} L{cx + 26},{sy(545)} Z", skin),
        shine(cx - 50, sy(480), 24, 12, rot=-25, opacity=0.35),
        path(f"M{cx - 7},{sy(414)} q7,8 14,0", "none", stroke=C["skin_dark"], sw=3.5),
        hand(cx - 152, sy(410), 22), hand(cx + 152, sy(410), 22),
        path(f"M{cx - 160},{sy(404)} l8,-6 M{cx + 160},{sy(404)} l-8,-6", "none", sw=2.5),
    ]
    return group(*parts)


def care_layer(fragment, at=CARE_AT):
    return on_canvas(fragment, *at, *CARE_CANVAS)


def bath_layer(fragment, at=BATH_AT):
    return on_canvas(fragment, *at, *BATH_CANVAS)


def diaper(w, h, fresh=True):
    """A diaper seen from the front filling w x h: waist band on top, tabs at the sides."""
    body = C["white"] if fresh else "#f3ead2"
    trim = C["sky"] if fresh else "#d9c89a"
    parts = [
        path(f"M{w * 0.04},{h * 0.12} L{w * 0.96},{h * 0.12} C{w * 0.96},{h * 0.5} {w * 0.78},{h * 0.94} {w / 2},{h * 0.94} "
             f"C{w * 0.22},{h * 0.94} {w * 0.04},{h * 0.5} {w * 0.04},{h * 0.12} Z", body),
        path(f"M{w * 0.04},{h * 0.12} L{w * 0.96},{h * 0.12} L{w * 0.95},{h * 0.26} L{w * 0.05},{h * 0.26} Z", trim, sw=3),
        path(f"M{w * 0.2},{h * 0.56} Q{w / 2},{h * 0.78} {w * 0.8},{h * 0.56}", "none", stroke=trim, sw=5),
        path(f"M{w * 0.04},{h * 0.3} L{w * 0.18},{h * 0.3} L{w * 0.16},{h * 0.46} L{w * 0.06},{h * 0.46} Z",
             C["yellow"] if fresh else "#e3cf8a", sw=3),
        path(f"M{w * 0.96},{h * 0.3} L{w * 0.82},{h * 0.3} L{w * 0.84},{h * 0.46} L{w * 0.94},{h * 0.46} Z",
             C["yellow"] if fresh else "#e3cf8a", sw=3),
    ]
    if fresh:
        parts += [circle(w * x, h * y, 6, C["pink"], stroke=None) for x, y in ((0.35, 0.42), (0.5, 0.5), (0.65, 0.42))]
    else:
        parts += [ellipse(w * 0.5, h * 0.7, w * 0.16, h * 0.1, "#e6cf7a", stroke=None, opacity=0.8),
                  path(f"M{w * 0.3},{h * 0.02} q6,-8 0,-14 M{w * 0.5},{h * 0.04} q6,-8 0,-14 M{w * 0.7},{h * 0.02} q6,-8 0,-14",
                       "none", stroke=C["green"], sw=3, opacity=0.8)]
    return "".join(parts)
