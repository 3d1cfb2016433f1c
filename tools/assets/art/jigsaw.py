"""The x-ray jigsaw popup: the kitchen-wall popup background, the light box, the tray and the five
pieces of the x-ray picture (full-size piece, its dark target shadow and the tray thumbnail)."""
from .kit import C, Family, circle, doc, ellipse, group, lin_grad, line, path, rect, shade, shine

FAMILY = Family("jigsaw")
img = FAMILY.image

SCREEN_H = 1024
# Piece centres in design points (y up) and the side of each square piece.
PIECES = {1: (214.28, 498.73), 2: (320.47, 651.85), 3: (417.19, 741.93), 4: (520.53, 783.17), 5: (556.09, 607.76)}
PIECE = 170
# The film region of the picture in screen coordinates (y down), covered by the pieces.
FILM = (120, 150, 530, 480)   # x, y, w, h  (screen y 150..630 = design y 394..874)


@img("XJ_Bg.png")
def popup_bg(w, h):
    tiles = [rect(x, y, 64, 64, "#ffffff", r=6, stroke="#cfe6ee", sw=2) for x in range(0, w, 64)
             for y in range(0, int(h * 0.64), 64) if (x // 64 + y // 64) % 2 == 0]
    return doc(w, h, rect(0, 0, w, h, "#e6f6fb", stroke=None), *tiles,
               rect(40, 60, 260, 150, C["wood"], r=12), rect(468, 60, 260, 150, C["wood"], r=12),
               *[rect(x, 72, 118, 126, shade(C["wood"], 1.15), r=8, sw=3) for x in (52, 170, 480, 598)],
               *[circle(x, 135, 6, C["gold"], sw=2) for x in (160, 180, 588, 608)],
               defs="")


def xray_picture():
    """The whole x-ray film in screen coordinates: a pregnant tummy with the baby curled inside."""
    x, y, w, h = FILM
    cx, cy = x + w / 2, y + h / 2
    bone = "#eaf7ff"
    ribs = "".join(path(f"M{cx},{y + 50 + i * 34} C{cx - 80},{y + 40 + i * 34} {cx - 170},{y + 60 + i * 34} {cx - 190},{y + 100 + i * 34} "
                        f"M{cx},{y + 50 + i * 34} C{cx + 80},{y + 40 + i * 34} {cx + 170},{y + 60 + i * 34} {cx + 190},{y + 100 + i * 34}",
                        "none", stroke=bone, sw=10, opacity=0.85) for i in range(4))
    spine = "".join(rect(cx - 11, yy, 22, 24, bone, r=6, stroke=None, opacity=0.8) for yy in range(y + 20, y + h - 20, 30))
    baby = group(circle(-40, -30, 58, "none", stroke=bone, sw=10),
                 circle(-58, -38, 8, bone, stroke=None), circle(-24, -38, 8, bone, stroke=None),
                 path("M10,-60 C90,-40 110,60 40,100 C-10,120 -70,100 -80,60", "none", stroke=bone, sw=12),
                 path("M20,0 L70,20 M0,50 L50,70 M-30,80 L10,100", "none", stroke=bone, sw=7),
                 transform=f"translate({cx + 10},{cy + 60})")
    return "".join([rect(x, y, w, h, "url(#film)", r=24, stroke=None),
                    ellipse(cx, cy + 70, 210, 170, "none", stroke="#7fd0ff", sw=6, opacity=0.7),
                    spine, ribs, baby,
                    path(f"M{cx - 200},{y + h - 40} C{cx - 120},{y + h - 90} {cx + 120},{y + h - 90} {cx + 200},{y + h - 40}",
                         "none", stroke=bone, sw=12, opacity=0.8)])


FILM_DEFS = lin_grad("film", "#1f4266", "#0e2238")


def _piece_box(k):
    px, py = PIECES[k]
    return px - PIECE / 2, SCREEN_H - py - PIECE / 2


def _piece(k, w, h, shadow=False):
    x0, y0 = _piece_box(k)
    clip = f'<clipPath id="p{k}"><rect x="{x0 + 3}" y="{y0 + 3}" width="{PIECE - 6}" height="{PIECE - 6}" rx="18"/></clipPath>'
    if shadow:
        body = rect(x0 + 3, y0 + 3, PIECE - 6, PIECE - 6, "#000000", r=18, stroke="#ffffff", sw=4,
                    opacity=0.55, stroke_dasharray="12 8")
    else:
        body = (f'<g clip-path="url(#p{k})">{xray_picture()}</g>'
                + rect(x0 + 3, y0 + 3, PIECE - 6, PIECE - 6, "none", r=18, stroke="#ffffff", sw=4))
    f = w / PIECE
    return doc(w, h, clip, group(body, transform=f"scale({f:.4f}) translate({-x0},{-y0})"), defs=FILM_DEFS)


@FAMILY.pattern("XJ_Show_Picture_%d.png", range(1, 6))
def show_piece(w, h, k):
    return _piece(k, w, h)


@FAMILY.pattern("XJ_Shadow_Picture_%d.png", range(1, 6))
def shadow_piece(w, h, k):
    return _piece(k, w, h, shadow=True)


@FAMILY.pattern("XJ_Panel_Picture_%d.png", range(1, 6))
def tray_piece(w, h, k):
    return _piece(k, w, h)


@img("XJ_Popup.png")
def light_box(w, h):
    # Centred on the screen: screen x (768-w)/2, y (1024-h)/2; the film region shows dimly so the
    # child sees where pieces go, the pieces themselves are drawn bright over it.
    ox, oy = (768 - w) / 2, (SCREEN_H - h) / 2
    fx, fy, fw, fh = FILM
    return doc(w, h, rect(4, 4, w - 8, h - 8, C["lilac"], r=40),
               rect(fx - ox - 14, fy - oy - 14, fw + 28, fh + 28, "#ffffff", r=30),
               rect(fx - ox, fy - oy, fw, fh, "#2a4a6a", r=24, sw=3),
               group(xray_picture(), transform=f"translate({-ox},{-oy})", opacity=0.18),
               *[circle(w / 2 + dx, h - 120, 18, col, sw=3) for dx, col in ((-60, C["green"]), (0, C["yellow"]), (60, C["red"]))],
               shine(80, 40, 50, 12, rot=-8), defs=FILM_DEFS)


@img("XJ_Panel.png")
def tray(w, h):
    return doc(w, h, rect(4, 14, w - 8, h - 18, shade(C["wood"], 0.8), r=30), rect(4, 4, w - 8, h - 18, C["wood"], r=30),
               rect(20, 18, w - 40, h - 46, shade(C["wood"], 1.2), r=20, stroke=None))
