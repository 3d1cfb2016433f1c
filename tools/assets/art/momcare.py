"""Level 3, mom care, and the mother herself (MCV_ images also serve the check-up and mom-eating
levels): room, body, face layers, x-ray skeleton and viewer, dust, creams, heart display, the
newborn in her arms, blanket and curtain."""
from . import medical as m
from . import mom
from .kit import (C, INK, Family, circle, doc, ellipse, face_skin, FaceRig, fit, group, hair_baby, heart,
                  line, lin_grad, lips, panel_slot, path, rect, shade, shine, sparkle, star)

FAMILY = Family("momcare")
img = FAMILY.image

# The glass in the 300x720 viewer image: its lower-left 150x150 is the hit area. The viewer waits
# at (384, 1150) with only its bottom 234 on screen, so the whole magnifier (glass, rim and the
# handle out to the right) is drawn in the canvas's bottom part (y 504..716) and shows whole.
VIEWER_GLASS = (112, 610, 75)


@img("MCV_Bg.png")
def room(w, h):
    floor_y = h - 300
    return doc(w, h,
               rect(0, 0, w, h, "url(#wall)", stroke=None),
               *[rect(x, 0, 40, floor_y, "#ffffff", stroke=None, opacity=0.18) for x in range(20, w, 96)],
               # window with sky and a cloud
               rect(40, 110, 200, 230, C["white"], r=18),
               rect(56, 126, 168, 198, C["sky"], r=10, sw=3),
               ellipse(120, 200, 40, 18, "#ffffff", stroke=None), ellipse(150, 190, 30, 20, "#ffffff", stroke=None),
               line(140, 126, 140, 324, sw=4), line(56, 225, 224, 225, sw=4),
               # a framed heart on the wall
               rect(560, 110, 150, 130, C["cream"], r=12), heart(635, 178, 70, C["pink"]),
               # bed head behind the mother
               rect(150, 300, 470, 420, C["wood"], r=60),
               rect(180, 330, 410, 380, shade(C["wood"], 1.2), r=46, stroke=None),
               ellipse(385, 470, 190, 70, C["white"]),
               # floor
               rect(-10, floor_y, w + 20, 310, C["floor"], r=0),
               *[line(x, floor_y, x - 60, h, stroke=shade(C["floor"], 0.85), sw=3) for x in range(60, w + 60, 120)],
               # side table on the right (the plate and the monitors stand near it)
               rect(560, h - 250, 220, 30, C["wood"], r=10),
               rect(590, h - 222, 20, 230, shade(C["wood"], 0.8), r=6),
               rect(730, h - 222, 20, 230, shade(C["wood"], 0.8), r=6),
               defs=lin_grad("wall", "#fff0dc", "#fde0c4"))


@img("MCV_Body_Dress.png")
def body(w, h):
    return doc(w, h, mom.body())


@img("MCV_Xray_Character.png")
def xray_body(w, h):
    return doc(w, h, mom.xray_body())


@img("MCV_Face.png")
def face(w, h):
    return doc(w, h, mom.face())


@img("MCV_Hair.png")
def hair(w, h):
    return doc(w, h, mom.hair())


@img("MCV_EyeClose.png")
def eyes_closed(w, h):
    return doc(w, h, mom.closed())


@FAMILY.pattern("MCV_Lips_%d.png", (1, 2, 3))
def lips_n(w, h, k):
    return doc(w, h, mom.mouth(mom.FACE, {1: "normal", 2: "happy", 3: "sad"}[k]))


@img("MCV_Heart_Circle.png")
def heart_circle(w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 5
    return doc(w, h, circle(cx, cy, r, C["white"]), circle(cx, cy, r - 10, "none", stroke=C["pink"], sw=6),
               path(f"M{cx - r + 18},{cy + r * 0.55} l30,0 l10,-20 l12,34 l10,-14 l{r * 2 - 100},0",
                    "none", stroke=C["green"], sw=4))


@img("MCV_Heart.png")
def heart_big(w, h):
    return doc(w, h, heart(w / 2, h / 2 + 4, min(w, h) * 0.95, C["red"]),
               shine(w * 0.32, h * 0.32, w * 0.1, h * 0.06, rot=-35))


@img("MCV_Tummy_Cream.png")
def tummy_cream(w, h):
    cx, cy = w / 2, h / 2
    blob = (f"M{cx - w * 0.42},{cy} C{cx - w * 0.46},{cy - h * 0.4} {cx - w * 0.1},{cy - h * 0.46} {cx},{cy - h * 0.4} "
            f"C{cx + w * 0.2},{cy - h * 0.48} {cx + w * 0.48},{cy - h * 0.3} {cx + w * 0.43},{cy} "
            f"C{cx + w * 0.47},{cy + h * 0.35} {cx + w * 0.15},{cy + h * 0.47} {cx},{cy + h * 0.4} "
            f"C{cx - w * 0.2},{cy + h * 0.48} {cx - w * 0.46},{cy + h * 0.35} {cx - w * 0.42},{cy} Z")
    return doc(w, h, path(blob, "#fff8fb", stroke="#f4c6d6", sw=4, opacity=0.92),
               path(f"M{cx - w * 0.2},{cy - h * 0.1} q{w * 0.1},{-h * 0.2} {w * 0.2},0 q{w * 0.1},{h * 0.2} {w * 0.2},0",
                    "none", stroke="#f9d9e4", sw=8),
               shine(cx - w * 0.15, cy - h * 0.22, w * 0.12, h * 0.05, rot=-15, opacity=0.8))


@FAMILY.pattern("MCV_Dust_%d.png", (1, 2))
def dust(w, h, k):
    import random
    rnd = random.Random(k)  # fixed seed: the same smudge on every build
    parts = [ellipse(w / 2, h / 2, w * 0.44, h * 0.4, "#8a6a48", stroke=None, opacity=0.45),
             ellipse(w * 0.4, h * 0.45, w * 0.26, h * 0.24, "#6e5236", stroke=None, opacity=0.4)]
    for _ in range(14):
        x, y = rnd.uniform(0.15, 0.85) * w, rnd.uniform(0.15, 0.85) * h
        parts.append(circle(x, y, rnd.uniform(3, 8), "#5b4129", stroke=None, opacity=0.6))
    return doc(w, h, *parts)


@img("MCV_IceBag_Injury.png")
def bump(w, h):
    return doc(w, h, ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, "#ff8f8f", sw=3, opacity=0.9),
               shine(w * 0.4, h * 0.38, w * 0.15, h * 0.12))


_MOVE = {5: (m.tissue, 130, 120), 7: (m.stethoscope, 260, 200), 8: (m.ice_bag, 150, 110),
         10: (m.cream_tube, 160, 200)}
_THUMB_COLOURS = {5: C["sky"], 6: C["lilac"], 7: C["mint"], 8: C["cream"], 10: C["pink"]}


@FAMILY.pattern("MCV_Move_%d.png", (5, 7, 8, 10))
def move_tool(w, h, k):
    draw, _, _ = _MOVE[k]
    return doc(w, h, draw(w, h))


@img("MCV_Move_6.png")
def viewer(w, h):
    return doc(w, h, m.xray_viewer(w, h, VIEWER_GLASS))


@img("MCV_Xray_Show.png")
def viewer_glass(w, h):
    # Same canvas as the viewer: its opaque disc is both the glass drawn over the viewer and the
    # stencil that cuts the mother away to show the skeleton.
    gx, gy, r = VIEWER_GLASS
    return doc(w, h, circle(gx, gy, r + 12, "#bfe8ff", stroke=None, opacity=0.6),
               path(f"M{gx - r * 0.6},{gy - r * 0.3} A{r * 0.7},{r * 0.7} 0 0 1 {gx - r * 0.1},{gy - r * 0.7}",
                    "none", stroke="#ffffff", sw=8, opacity=0.8))


@FAMILY.pattern("MCV_Thumb_%d.png", (5, 6, 7, 8, 10))
def thumb(w, h, k):
    if k == 6:
        icon = fit(m.xray_viewer(300, 720, VIEWER_GLASS, with_glass=True), 300, 720, w - 40, h - 46, 20, 16)
    else:
        draw, nw, nh = _MOVE[k]
        icon = fit(draw(nw, nh), nw, nh, w - 40, h - 50, 20, 18)
    return doc(w, h, panel_slot(w, h, _THUMB_COLOURS[k]), icon)


BABY_FACE = FaceRig(w=120, h=110, cx=60, cy=58, rx=40, ry=38, eye_dx=15, eye_y=56, eye_r=7, mouth_y=78,
                    mouth_w=16)


@img("MCV_Baby_with_Hand.png")
def baby_in_arms(w, h):
    # The newborn swaddled across the mother's chest, her two hands holding the bundle.
    bundle = path(f"M20,{h * 0.55} C20,{h * 0.2} {w * 0.45},{h * 0.15} {w * 0.7},{h * 0.25} "
                  f"C{w - 10},{h * 0.35} {w - 10},{h * 0.8} {w * 0.7},{h * 0.85} C{w * 0.4},{h * 0.95} 20,{h * 0.85} 20,{h * 0.55} Z",
                  C["sky"])
    face_g = group(face_skin(BABY_FACE, eyes="none", brows=False, ears=False),
                   path("M40,54 q5,5 10,0 M70,54 q5,5 10,0", "none", sw=3),
                   lips(BABY_FACE, "normal"), hair_baby(BABY_FACE),
                   transform=f"translate({w * 0.12},{h * 0.08})")
    return doc(w, h, bundle,
               path(f"M{w * 0.4},{h * 0.3} C{w * 0.55},{h * 0.5} {w * 0.7},{h * 0.5} {w * 0.9},{h * 0.42}", "none",
                    stroke=shade(C["sky"], 0.85), sw=5),
               *[star(x, y, 9, "#ffffff", sw=2) for x, y in ((w * 0.55, h * 0.7), (w * 0.75, h * 0.62), (w * 0.4, h * 0.78))],
               face_g,
               ellipse(w * 0.12, h * 0.72, 30, 22, C["skin"]), ellipse(w * 0.88, h * 0.5, 30, 22, C["skin"]))


@img("MCV_Blanket.png")
def blanket(w, h):
    squares = []
    for i, x in enumerate(range(10, w, 70)):
        squares.append(rect(x, 20, 60, h - 30, C["pink"] if i % 2 else C["lilac"], r=10, stroke=None, opacity=0.6))
    return doc(w, h, rect(4, 10, w - 8, h, C["cream"], r=30), *squares,
               path(f"M4,40 Q{w / 2},20 {w - 4},40", "none", stroke="#ffffff", sw=10),
               path(f"M4,40 Q{w / 2},20 {w - 4},40", "none", sw=3))


@img("MCV_Curtain.png")
def curtain(w, h):
    # Centred at y 628 the canvas runs from 1258 down to -2: the screen's top edge is at y 234 in
    # it. The top band down to 500 (the screen's top 266 points) is a sheer valance: while the
    # curtain waits at the left edge the home and more-games buttons show through it.
    sheer = 500
    folds = []
    for i, x in enumerate(range(0, w, 80)):
        fill = C["teal"] if i % 2 else shade(C["teal"], 1.18)
        folds.append(rect(x, 30, 80, sheer - 30, fill, stroke=None, opacity=0.3))
        folds.append(rect(x, sheer, 80, h - sheer, fill, stroke=None))
        folds.append(line(x + 80, sheer, x + 80, h, stroke=shade(C["teal"], 0.7), sw=3))
    ruffle = "".join(f"q20,22 40,0 " for _ in range(w // 40 + 1))
    rings = [circle(x, 22, 12, "none", stroke=C["steel"], sw=6) for x in range(40, w, 80)]
    return doc(w, h, *folds, path(f"M0,{sheer} {ruffle}", "none", stroke=shade(C["teal"], 0.7), sw=4),
               *[circle(x, y, 5, "#ffffff", stroke=None, opacity=0.7) for x in range(40, w, 80) for y in range(290, sheer - 10, 60)],
               rect(0, 14, w, 18, C["steel"], r=8), *rings,
               rect(2, sheer, w - 4, h - sheer - 2, "none", r=6),
               # the hem and a tie-back ribbon near the right edge (what shows while it waits)
               rect(0, h - 60, w, 60, shade(C["teal"], 0.8), stroke=None),
               path(f"M{w - 140},{h * 0.45} q40,30 0,60 q60,-10 80,-30 z", C["gold"], sw=3))
