"""The expectant mother: one face rig and one body canvas shared by the check-up, mom-care and
mom-eating scenes (they stack face, lips, closed eyes and hair at one position over the body).

Face canvas 320x360, placed at the face position; its centre is 36 px above the mouth, 95 px
below the forehead (the ice-bag target) so the scenes' mouth and forehead points land on them.
Body canvas 520x640, placed at (404.39, 327.11): neck at x 228, chest around y 100..180,
belly centred at (236, 330), upper left arm at (85, 210).
"""
from .kit import (C, FaceRig, INK, ellipse, eyes_closed, face_skin, group, hair_mom, lips, path, rect,
                  shade, shine, circle)

FACE = FaceRig(w=320, h=360, cx=160, cy=152, rx=96, ry=106, eye_dx=38, eye_y=165, eye_r=20,
               mouth_y=216, mouth_w=46)
BODY_W, BODY_H = 520, 640
DRESS = C["rose"]


def face(rig=FACE):
    return hair_mom(rig, back=True) + face_skin(rig, lashes=True)


def hair(rig=FACE):
    return hair_mom(rig)


def closed(rig=FACE):
    return eyes_closed(rig, lashes=True)


def mouth(rig, expr):
    return lips(rig, expr)


# Torso outline in body-canvas coordinates (neck at x 228, torso centre line x 240).
TORSO = ("M150,92 C110,96 92,120 90,170 L88,330 C84,420 70,520 60,640 L430,640 C420,520 400,420 "
         "396,330 L392,170 C390,120 372,96 330,92 Q240,120 150,92 Z")
LEFT_ARM = ("M110,100 C70,110 52,160 50,230 C48,300 58,360 80,400 C92,420 120,430 150,420 L150,380 "
            "C122,372 104,340 100,290 C98,240 104,180 130,140 Z")
RIGHT_ARM = ("M370,100 C410,110 428,160 430,230 C432,300 422,360 400,400 C388,420 360,430 330,420 "
             "L330,380 C358,372 376,340 380,290 C382,240 376,180 350,140 Z")


def body(dress=DRESS):
    skin = C["skin"]
    light = shade(dress, 1.15)
    return "".join([
        rect(200, -10, 56, 120, skin, r=24),
        path("M200,70 Q228,96 256,70 L256,92 Q228,112 200,92 Z", shade(skin, 0.9), stroke=None),
        path(TORSO, dress),
        # neckline and a collar
        path("M170,94 Q228,150 300,94", "none", stroke="#ffffff", sw=8),
        path("M170,94 Q228,150 300,94", "none", sw=3),
        # the round belly
        ellipse(236, 332, 150, 122, light),
        shine(180, 270, 50, 18, rot=-25, opacity=0.35),
        path("M110,470 Q240,500 380,470", "none", stroke=shade(dress, 0.8), sw=4),
        # polka dots on the skirt
        *[circle(x, y, 7, "#ffffff", stroke=None, opacity=0.7) for x, y in
          ((120, 540), (190, 580), (270, 560), (350, 590), (160, 620), (310, 625), (380, 530))],
        path(LEFT_ARM, shade(dress, 0.92)),
        path(RIGHT_ARM, shade(dress, 0.92)),
        circle(160, 410, 24, skin),
        circle(320, 410, 24, skin),
    ])


def xray_body():
    """The skeleton seen through the x-ray viewer, on the body canvas."""
    bone = "#e8f6ff"
    glow = "#7fd0ff"
    ribs = "".join(path(f"M236,{y} C{200 - i * 4},{y - 6} {150 - i * 6},{y + 10} {140 - i * 4},{y + 34} "
                        f"M236,{y} C{272 + i * 4},{y - 6} {322 + i * 6},{y + 10} {332 + i * 4},{y + 34}",
                        "none", stroke=bone, sw=9) for i, y in enumerate(range(112, 240, 30)))
    spine = "".join(rect(228, y, 16, 20, bone, r=5, stroke=glow, sw=2) for y in range(60, 470, 24))
    baby = group(
        circle(0, -40, 30, "none", stroke=bone, sw=7),
        path("M-20,-12 C-40,20 -20,56 12,58 C40,56 46,20 26,-8", "none", stroke=bone, sw=8),
        path("M-6,20 L20,34 M-10,40 L14,48", "none", stroke=bone, sw=5),
        transform="translate(250,330)")
    return "".join([
        path(TORSO, "#16324f"), path(LEFT_ARM, "#1b3a5c"), path(RIGHT_ARM, "#1b3a5c"),
        rect(200, -10, 56, 120, "#16324f", r=24),
        spine, ribs,
        path("M150,96 L320,96", "none", stroke=bone, sw=10),
        path("M120,470 C150,430 200,440 236,470 C272,440 322,430 352,470 C350,520 300,530 236,520 "
             "C172,530 122,520 120,470 Z", "none", stroke=bone, sw=9),
        path("M80,130 C60,200 58,300 84,390 M400,130 C420,200 422,300 396,390", "none", stroke=bone, sw=10),
        ellipse(236, 332, 130, 104, "none", stroke=glow, sw=4, stroke_dasharray="12 10"),
        baby,
    ])
