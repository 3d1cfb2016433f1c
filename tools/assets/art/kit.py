"""Shared art kit: every image family draws with these pieces so the game looks like one game.

API (stable; families depend on it):

  Family registry
    FAMILY = Family("checkup")                 one per module tools/assets/art/<family>.py
    @FAMILY.image("CV_Monitore.png")           def draw(w, h) -> SVG document string
    @FAMILY.pattern("CV_PanalTool_%d.png", range(1, 7))
                                               def draw(w, h, k) -> SVG document string
    FAMILY.render(name, w, h) -> str           used by the driver; KeyError if the name is unknown
    FAMILY.names() -> list[str]

  Document
    doc(w, h, *parts, defs="") -> str          an SVG of w x h pixels, viewBox 0 0 w h, y grows DOWN
                                               (SVG convention; the game's y grows up: flip yourself)
  Style
    INK, OUTLINE (4 px), C (palette dict: skin, skin_dark, hair, pink, rose, red, orange, yellow,
    green, mint, teal, sky, blue, navy, purple, lilac, cream, white, grey, steel, wood, brown...)
    FONT_DISPLAY ("Comic Neue"), FONT_SANS ("Liberation Sans"), FONT_DIGITS ("DSEG7 Classic")
    shade(hex, f) -> hex                       f < 1 darker, f > 1 lighter

  Shapes (each returns an SVG fragment string; stroke defaults to INK/OUTLINE, pass stroke=None
  for no outline; extra keyword arguments become attributes, '_' -> '-')
    rect(x, y, w, h, fill, r=0), circle(cx, cy, r, fill), ellipse(cx, cy, rx, ry, fill),
    path(d, fill), poly(points, fill), line(x1, y1, x2, y2, stroke=INK, sw=OUTLINE),
    group(*parts, transform="", opacity=None), shine(cx, cy, rx, ry, rot=0) (soft highlight),
    ground_shadow(cx, cy, rx, ry) (soft translucent blob under objects),
    star(cx, cy, r, fill, n=5, inner=0.45), heart(cx, cy, size, fill), tick(cx, cy, size),
    sparkle(cx, cy, r, fill), text(x, y, s, size, fill, font=FONT_DISPLAY, stroke=INK, sw=0)
    lin_grad(id, c1, c2, x2=0, y2=1) -> a <defs> fragment (pass via doc(defs=...)); fill="url(#id)"

  Common objects
    pointing_hand(w, h)        the tutorial hand: fingertip at (0, 0.13*h) (anchor (0, 0.87) in game)
    round_button(w, h, fill, glyph)   a round game button; glyph in "home","next","more","yes",
                                      "no","play","x"
    panel_slot(w, h, fill=C["cream"])  the rounded tile behind every panel tool button
    fit(fragment, nominal_w, nominal_h, w, h, x=0, y=0)   place a drawing made for a nominal box
                                      into a w x h box at (x, y), keeping its proportions
    Other objects live in the families; promote a shape here only when two families need it.

  Characters: one canvas per character part set. A FaceRig says where the features sit inside a
  shared canvas of rig.w x rig.h; every layer of that face (skin, lips per expression, closed
  eyes, hair, baby eye white and lens) is drawn on the same rig, so the scene stacks them at one
  position and they line up.
    FaceRig(w, h, cx, cy, rx, ry, eye_dx, eye_y, eye_r, mouth_y, mouth_w)   (canvas pixels, y down)
    face_skin(rig, skin=C["skin"], eyes="open"|"holes"|"none", blush=True, lashes=False, brows=True)
        "holes": the eyes are cut out of the face so eye white/lens layers behind it show through
    eyes_closed(rig, skin=C["skin"], lashes=False)
    lips(rig, expr)            expr: "normal" smile, "happy" open laugh, "sad", "open" (eating O),
                               "wide" (big open for a spoon), "chew", "ooh", "cry"
    eye_white(rig), eye_lens(rig, dx=0, dy=0)
    hair_mom(rig, colour=C["hair"], back=False)   long hair with a fringe; back=True only the
                                                  part behind the head
    hair_baby(rig, colour=C["hair_baby"])         a small curl
    mom_body(w, h, cx, top, dress, belly=True)    simple seated mother: neck at (cx, top)

  Sizes shared between families (keep hit tests consistent over levels)
    TOUCH_AREA = (40, 40)      "CloseNormal.png"
    PANEL_BUTTON = (140, 150)  panel tool buttons and "CM_Button_Common.png"
    DONE_MARK = (60, 60)       "MCV_Right_Sign.png"-like tick marks
"""
from __future__ import annotations

from dataclasses import dataclass
import math

INK = "#4a2a24"
OUTLINE = 4
FONT_DISPLAY = "Comic Neue"
FONT_SANS = "Liberation Sans"
FONT_DIGITS = "DSEG7 Classic"

TOUCH_AREA = (40, 40)
PANEL_BUTTON = (140, 150)
DONE_MARK = (60, 60)

C = {
    "skin": "#fbd3b6", "skin_dark": "#eeb08e", "blush": "#ff9c9c", "lip": "#e8606e",
    "hair": "#7b4527", "hair_baby": "#b9773f",
    "pink": "#ff9fc0", "rose": "#f0628e", "red": "#ea4a4a", "orange": "#ffa34d",
    "yellow": "#ffd84d", "green": "#7fcf5a", "mint": "#a8e6cf", "teal": "#42bfb4",
    "sky": "#9ad8f5", "blue": "#4fa3e8", "navy": "#2f5e9e", "purple": "#a678d8",
    "lilac": "#d7c2f0", "cream": "#fff4dc", "white": "#ffffff", "grey": "#c9ced6",
    "steel": "#9aa6b4", "dark": "#4b5563", "wood": "#d89a5c", "brown": "#9b5e34",
    "wall": "#fde8d0", "floor": "#e7b98a", "black": "#2b2b2b", "screen": "#243447",
    "glass": "#d8f1ff", "milk": "#fffaf0", "gold": "#ffc93c",
}


def shade(hexcol: str, f: float) -> str:
    """f < 1 darkens towards black, f > 1 lightens towards white."""
    h = hexcol.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if f <= 1:
        rgb = [round(v * f) for v in rgb]
    else:
        t = min(f - 1, 1)
        rgb = [round(v + (255 - v) * t) for v in rgb]
    return "#%02x%02x%02x" % tuple(max(0, min(255, v)) for v in rgb)


def _attrs(fill, stroke, sw, extra):
    out = []
    if fill is not None:
        out.append(f'fill="{fill}"')
    if stroke:
        out.append(f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"')
    for k, v in extra.items():
        if v is not None:
            out.append(f'{k.rstrip("_").replace("_", "-")}="{v}"')
    return " ".join(out)


def doc(w: int, h: int, *parts: str, defs: str = "") -> str:
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{"".join(parts)}</svg>')


def rect(x, y, w, h, fill, r=0, stroke=INK, sw=OUTLINE, **kw):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" {_attrs(fill, stroke, sw, kw)}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=OUTLINE, **kw):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {_attrs(fill, stroke, sw, kw)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=OUTLINE, **kw):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {_attrs(fill, stroke, sw, kw)}/>'


def path(d, fill, stroke=INK, sw=OUTLINE, **kw):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, kw)}/>'


def poly(points, fill, stroke=INK, sw=OUTLINE, **kw):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" {_attrs(fill, stroke, sw, kw)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=OUTLINE, **kw):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" {_attrs(None, stroke, sw, kw)}/>'


def group(*parts, transform="", opacity=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    extra = _attrs(None, None, 0, kw)
    return f'<g{t}{o} {extra}>{"".join(parts)}</g>'


def shine(cx, cy, rx, ry, rot=0, opacity=0.55):
    return ellipse(cx, cy, rx, ry, "#ffffff", stroke=None, opacity=opacity,
                   transform=f"rotate({rot} {cx} {cy})" if rot else None)


def ground_shadow(cx, cy, rx, ry, opacity=0.18):
    # Two stacked ellipses read as a soft shadow without a blur filter (cheap for rsvg).
    return (ellipse(cx, cy, rx, ry, "#000000", stroke=None, opacity=opacity * 0.6)
            + ellipse(cx, cy, rx * 0.8, ry * 0.75, "#000000", stroke=None, opacity=opacity * 0.6))


def lin_grad(gid, c1, c2, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')


def star_points(cx, cy, r, n=5, inner=0.45, rot=-90):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(cx, cy, r, fill, n=5, inner=0.45, stroke=INK, sw=OUTLINE, **kw):
    return poly(star_points(cx, cy, r, n, inner), fill, stroke, sw, **kw)


def heart(cx, cy, size, fill, stroke=INK, sw=OUTLINE, **kw):
    s = size / 2
    d = (f"M{cx},{cy + s * 0.9} C{cx - s * 1.2},{cy + s * 0.1} {cx - s * 1.1},{cy - s * 0.9} {cx},{cy - s * 0.35} "
         f"C{cx + s * 1.1},{cy - s * 0.9} {cx + s * 1.2},{cy + s * 0.1} {cx},{cy + s * 0.9} Z")
    return path(d, fill, stroke, sw, **kw)


def tick(cx, cy, size, fill="#5cc85a"):
    """A chunky check mark centred on (cx, cy), about size x size."""
    s = size / 2
    pts = [(-0.95, 0.05), (-0.55, -0.3), (-0.2, 0.1), (0.6, -0.8), (0.98, -0.42), (-0.2, 0.78)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    return poly(pts, fill, sw=max(3, size / 16))


def sparkle(cx, cy, r, fill="#fff6a8", **kw):
    return star(cx, cy, r, fill, n=4, inner=0.3, sw=2, **kw)


def text(x, y, s, size, fill, font=FONT_DISPLAY, stroke=INK, sw=0, anchor="middle", weight="bold", **kw):
    paint = f'stroke="{stroke}" stroke-width="{sw}" paint-order="stroke" stroke-linejoin="round"' if sw else ""
    extra = _attrs(None, None, 0, kw)
    return (f'<text x="{x}" y="{y}" font-family="{font}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}" {paint} {extra}>{s}</text>')


# ---------------------------------------------------------------- common objects

def pointing_hand(w, h):
    """Index finger points left; its tip is at (0, 0.13 h) so the game's anchor (0, 0.87) is the tip."""
    sx, sy = w / 120.0, h / 110.0
    fy = 14.3
    body = [
        # sleeve cuff, short: the hand's far end is what reaches past the screen's edges
        rect(86, 38, 20, 58, C["sky"], r=8),
        # palm and curled fingers
        path("M30,6 C20,6 8,8 4,14 C2,20 8,24 18,24 L48,24 C44,30 44,36 48,40 C42,44 42,52 48,56 "
             "C44,60 44,68 50,72 C48,78 52,86 62,88 L86,90 C94,90 96,84 96,76 L96,34 C96,22 86,14 74,12 "
             "L52,8 C44,6 38,6 30,6 Z", C["skin"]),
        path("M48,40 C56,40 66,40 68,44", None, sw=3),
        path("M48,56 C56,56 66,56 68,60", None, sw=3),
        path("M50,72 C58,72 66,72 68,76", None, sw=3),
        shine(70, 26, 12, 5, opacity=0.5),
        ellipse(8, fy, 3.5, 4, "#ffe9dc", stroke=None),
    ]
    return group(*body, transform=f"translate(2,0) scale({sx * 0.98:.4f},{sy:.4f})")


_GLYPHS = {
    "home": "M-22,4 L0,-18 L22,4 M-15,-2 L-15,20 L15,20 L15,-2",
    "next": "M-12,-20 L12,0 L-12,20",
    "play": None,
    "more": None,
    "yes": "M-20,2 L-6,16 L20,-14",
    "no": "M-16,-16 L16,16 M16,-16 L-16,16",
    "x": "M-16,-16 L16,16 M16,-16 L-16,16",
}


def round_button(w, h, fill, glyph):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - OUTLINE
    g = min(w, h) / 100.0
    parts = [circle(cx, cy + 3, r, shade(fill, 0.7)), circle(cx, cy, r - 1, fill),
             shine(cx - r * 0.25, cy - r * 0.5, r * 0.5, r * 0.22, rot=-20)]
    if glyph == "play":
        parts.append(poly([(cx - 14 * g, cy - 20 * g), (cx + 22 * g, cy), (cx - 14 * g, cy + 20 * g)], "#ffffff"))
    elif glyph == "more":
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                parts.append(rect(cx + i * 16 * g - 6 * g, cy + j * 16 * g - 6 * g, 12 * g, 12 * g, "#ffffff",
                                  r=3 * g, sw=2))
    else:
        parts.append(path(_GLYPHS[glyph], "none", stroke="#ffffff", sw=9 * g,
                          transform=f"translate({cx},{cy}) scale({g})"))
    return "".join(parts)


def panel_slot(w, h, fill=None):
    fill = fill or C["cream"]
    return rect(6, 10, w - 12, h - 16, shade(fill, 0.8), r=26) + rect(6, 6, w - 12, h - 16, fill, r=26)


def fit(fragment, nominal_w, nominal_h, w, h, x=0, y=0):
    f = min(w / nominal_w, h / nominal_h)
    ox = x + (w - nominal_w * f) / 2
    oy = y + (h - nominal_h * f) / 2
    return group(fragment, transform=f"translate({ox:.2f},{oy:.2f}) scale({f:.4f})")


# ---------------------------------------------------------------- characters

@dataclass(frozen=True)
class FaceRig:
    """Where a face's features sit inside its shared canvas (pixels, y down)."""
    w: int
    h: int
    cx: float          # face centre
    cy: float
    rx: float          # face half width / half height
    ry: float
    eye_dx: float      # eyes at cx +- eye_dx, eye_y
    eye_y: float
    eye_r: float
    mouth_y: float     # mouth centre at (cx, mouth_y)
    mouth_w: float

    def scaled(self, f: float, w: int, h: int) -> "FaceRig":
        """The same face at another size, centred on a new canvas."""
        ox, oy = w / 2 - self.cx * f, h / 2 - self.cy * f
        return FaceRig(w, h, self.cx * f + ox, self.cy * f + oy, self.rx * f, self.ry * f,
                       self.eye_dx * f, self.eye_y * f + oy, self.eye_r * f, self.mouth_y * f + oy,
                       self.mouth_w * f)


def _eye_open(x, y, r, lashes):
    parts = [ellipse(x, y, r * 0.8, r, "#ffffff", sw=3),
             circle(x, y + r * 0.15, r * 0.58, "#5a3a2a", stroke=None),
             circle(x, y + r * 0.15, r * 0.3, "#1e1410", stroke=None),
             circle(x - r * 0.2, y - r * 0.15, r * 0.2, "#ffffff", stroke=None)]
    if lashes:
        parts.append(path(f"M{x - r * 0.85},{y - r * 0.55} Q{x},{y - r * 1.35} {x + r * 0.85},{y - r * 0.55}",
                          "none", sw=4))
        parts.append(path(f"M{x + r * 0.7},{y - r * 0.75} l{r * 0.35},{-r * 0.3}", "none", sw=3))
    return "".join(parts)


def face_skin(rig: FaceRig, skin=None, eyes="open", blush=True, lashes=False, brows=True, ears=True):
    skin = skin or C["skin"]
    cx, cy = rig.cx, rig.cy
    parts = []
    if ears:
        for s in (-1, 1):
            parts.append(ellipse(cx + s * rig.rx * 0.97, cy + rig.ry * 0.05, rig.rx * 0.16, rig.ry * 0.2, skin))
    head = ellipse(cx, cy, rig.rx, rig.ry, skin)
    if eyes == "holes":
        mid = f"m{rig.w}"
        holes = "".join(ellipse(cx + s * rig.eye_dx, rig.eye_y, rig.eye_r * 0.8, rig.eye_r, "#000000", stroke=None)
                        for s in (-1, 1))
        parts.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{rig.w}" height="{rig.h}">'
                     f'<rect width="{rig.w}" height="{rig.h}" fill="#ffffff"/>{holes}</mask>')
        parts.append(group(head, mask=f"url(#{mid})"))
        for s in (-1, 1):
            parts.append(ellipse(cx + s * rig.eye_dx, rig.eye_y, rig.eye_r * 0.8, rig.eye_r, "none", sw=3))
    else:
        parts.append(head)
    parts.append(shine(cx - rig.rx * 0.35, cy - rig.ry * 0.55, rig.rx * 0.25, rig.ry * 0.1, rot=-25, opacity=0.35))
    if eyes == "open":
        for s in (-1, 1):
            parts.append(_eye_open(cx + s * rig.eye_dx, rig.eye_y, rig.eye_r, lashes))
    if brows:
        for s in (-1, 1):
            x = cx + s * rig.eye_dx
            y = rig.eye_y - rig.eye_r * 1.55
            parts.append(path(f"M{x - rig.eye_r * 0.7},{y + 3} Q{x},{y - 4} {x + rig.eye_r * 0.7},{y + 3}",
                              "none", stroke=shade(C["hair"], 0.9), sw=4))
    if blush:
        for s in (-1, 1):
            parts.append(ellipse(cx + s * (rig.eye_dx + rig.eye_r * 0.5), rig.eye_y + rig.eye_r * 1.6,
                                 rig.eye_r * 0.75, rig.eye_r * 0.4, C["blush"], stroke=None, opacity=0.6))
    # a small nose between eyes and mouth
    ny = (rig.eye_y + rig.mouth_y) / 2 + rig.eye_r * 0.2
    parts.append(path(f"M{cx - 4},{ny} Q{cx},{ny + 5} {cx + 4},{ny}", "none", stroke=C["skin_dark"], sw=3.5))
    return "".join(parts)


def eyes_closed(rig: FaceRig, skin=None, lashes=False):
    skin = skin or C["skin"]
    parts = []
    for s in (-1, 1):
        x, y, r = rig.cx + s * rig.eye_dx, rig.eye_y, rig.eye_r
        # lid covers the open eye fully (it is stacked on top of the face layer)
        parts.append(ellipse(x, y, r * 0.8 + 3, r + 3, skin, stroke=None))
        parts.append(path(f"M{x - r * 0.8},{y + r * 0.05} Q{x},{y + r * 0.75} {x + r * 0.8},{y + r * 0.05}",
                          "none", sw=4))
        if lashes:
            for t in (-0.45, 0, 0.45):
                bx = x + t * r
                by = y + r * 0.05 + (1 - (t * 1.25) ** 2) * r * 0.35
                parts.append(line(bx, by, bx + t * r * 0.4, by + r * 0.3, sw=2.5))
    return "".join(parts)


def lips(rig: FaceRig, expr: str):
    x, y, w = rig.cx, rig.mouth_y, rig.mouth_w
    hw = w / 2
    red = C["lip"]
    if expr == "normal":
        return path(f"M{x - hw},{y - 2} Q{x},{y + hw * 0.55} {x + hw},{y - 2}", "none", sw=4.5) + \
            path(f"M{x - hw * 0.5},{y + hw * 0.16} Q{x},{y + hw * 0.42} {x + hw * 0.5},{y + hw * 0.16}",
                 red, stroke=None, opacity=0.7)
    if expr == "happy":
        d = f"M{x - hw},{y - hw * 0.25} Q{x},{y - hw * 0.1} {x + hw},{y - hw * 0.25} Q{x + hw * 0.8},{y + hw * 0.95} {x},{y + hw * 0.95} Q{x - hw * 0.8},{y + hw * 0.95} {x - hw},{y - hw * 0.25} Z"
        tongue = ellipse(x, y + hw * 0.62, hw * 0.45, hw * 0.25, "#ff8a95", stroke=None)
        teeth = rect(x - hw * 0.6, y - hw * 0.2, hw * 1.2, hw * 0.22, "#ffffff", r=3, stroke=None)
        return path(d, "#9b2f3a", sw=4) + tongue + teeth + path(d, "none", sw=4)
    if expr == "sad":
        return path(f"M{x - hw * 0.8},{y + hw * 0.3} Q{x},{y - hw * 0.35} {x + hw * 0.8},{y + hw * 0.3}",
                    "none", sw=4.5)
    if expr == "cry":
        return path(f"M{x - hw * 0.7},{y + hw * 0.35} Q{x},{y - hw * 0.45} {x + hw * 0.7},{y + hw * 0.35} "
                    f"Q{x},{y + hw * 0.05} {x - hw * 0.7},{y + hw * 0.35} Z", "#9b2f3a", sw=4)
    if expr == "open":
        return ellipse(x, y + hw * 0.15, hw * 0.5, hw * 0.55, "#9b2f3a", sw=4) + \
            ellipse(x, y + hw * 0.45, hw * 0.3, hw * 0.18, "#ff8a95", stroke=None)
    if expr == "wide":
        return ellipse(x, y + hw * 0.15, hw * 0.75, hw * 0.7, "#9b2f3a", sw=4) + \
            ellipse(x, y + hw * 0.5, hw * 0.45, hw * 0.25, "#ff8a95", stroke=None)
    if expr == "chew":
        return path(f"M{x - hw * 0.7},{y} q{hw * 0.35},{hw * 0.3} {hw * 0.7},0 q{hw * 0.35},{hw * 0.3} {hw * 0.7},0",
                    "none", sw=4.5) + ellipse(x - hw * 0.95, y - hw * 0.1, hw * 0.22, hw * 0.18, C["blush"],
                                              stroke=None, opacity=0.8)
    if expr == "ooh":
        return ellipse(x, y + hw * 0.1, hw * 0.28, hw * 0.32, "#9b2f3a", sw=4)
    raise KeyError(f"unknown lips expression {expr!r}")


def eye_white(rig: FaceRig):
    return "".join(ellipse(rig.cx + s * rig.eye_dx, rig.eye_y, rig.eye_r * 0.85, rig.eye_r * 1.05, "#ffffff",
                           stroke=None) for s in (-1, 1))


def eye_lens(rig: FaceRig, dx=0.0, dy=0.0):
    parts = []
    for s in (-1, 1):
        x, y, r = rig.cx + s * rig.eye_dx + dx, rig.eye_y + dy + rig.eye_r * 0.1, rig.eye_r
        parts += [circle(x, y, r * 0.6, "#4a7fb5", stroke=None), circle(x, y, r * 0.32, "#1a1a2a", stroke=None),
                  circle(x - r * 0.2, y - r * 0.2, r * 0.17, "#ffffff", stroke=None)]
    return "".join(parts)


def hair_mom(rig: FaceRig, colour=None, back=False):
    colour = colour or C["hair"]
    cx, cy, rx, ry = rig.cx, rig.cy, rig.rx, rig.ry
    if back:
        return path(f"M{cx - rx * 1.15},{cy - ry * 0.2} Q{cx - rx * 1.35},{cy + ry * 1.2} {cx - rx * 0.9},{cy + ry * 1.45} "
                    f"L{cx + rx * 0.9},{cy + ry * 1.45} Q{cx + rx * 1.35},{cy + ry * 1.2} {cx + rx * 1.15},{cy - ry * 0.2} Z",
                    shade(colour, 0.85))
    top = cy - ry * 1.12
    # crown and fringe sweep; sides fall beside the cheeks down to the shoulders. The fringe keeps
    # a high forehead (its lowest point 0.74 ry above the face's centre), where level 3's bump
    # and ice bag are.
    d = (f"M{cx - rx * 1.08},{cy + ry * 0.9} "
         f"C{cx - rx * 1.3},{cy - ry * 0.2} {cx - rx * 1.05},{top} {cx},{top} "
         f"C{cx + rx * 1.05},{top} {cx + rx * 1.3},{cy - ry * 0.2} {cx + rx * 1.08},{cy + ry * 0.9} "
         f"C{cx + rx * 1.0},{cy + ry * 1.1} {cx + rx * 0.86},{cy + ry * 0.9} {cx + rx * 0.86},{cy + ry * 0.6} "
         f"C{cx + rx * 0.95},{cy - ry * 0.2} {cx + rx * 0.8},{cy - ry * 0.7} {cx + rx * 0.55},{cy - ry * 0.82} "
         f"C{cx + rx * 0.1},{cy - ry * 0.74} {cx - rx * 0.3},{cy - ry * 0.82} {cx - rx * 0.55},{cy - ry * 0.94} "
         f"C{cx - rx * 0.8},{cy - ry * 0.62} {cx - rx * 0.95},{cy - ry * 0.2} {cx - rx * 0.86},{cy + ry * 0.6} "
         f"C{cx - rx * 0.86},{cy + ry * 0.9} {cx - rx * 1.0},{cy + ry * 1.1} {cx - rx * 1.08},{cy + ry * 0.9} Z")
    return path(d, colour) + shine(cx - rx * 0.35, top + ry * 0.22, rx * 0.3, ry * 0.07, rot=-15, opacity=0.35) + \
        circle(cx + rx * 0.65, top + ry * 0.2, rx * 0.14, C["pink"], sw=3)


def hair_baby(rig: FaceRig, colour=None):
    colour = colour or C["hair_baby"]
    cx, top = rig.cx, rig.cy - rig.ry
    return path(f"M{cx - 14},{top + 8} C{cx - 12},{top - 14} {cx + 14},{top - 16} {cx + 10},{top + 2} "
                f"C{cx + 6},{top + 10} {cx - 4},{top + 2} {cx + 2},{top - 2}", "none", stroke=colour, sw=6) + \
        path(f"M{cx - 14},{top + 8} C{cx - 12},{top - 14} {cx + 14},{top - 16} {cx + 10},{top + 2} "
             f"C{cx + 6},{top + 10} {cx - 4},{top + 2} {cx + 2},{top - 2}", "none", stroke=INK, sw=1.5)


def mom_body(w, h, cx, top, dress, belly=True, arms=True, skin=None):
    """A seated pregnant mother from the neck down, centred on cx; neck top at (cx, top).

    Bottom of the canvas cuts her at the thighs (the panel covers that part in the levels)."""
    skin = skin or C["skin"]
    sh = top + 70                  # shoulder line
    half = min(w * 0.36, 170)
    parts = [rect(cx - 26, top - 10, 52, 90, skin, r=20)]
    # torso with dress
    d = (f"M{cx - half},{sh + 30} C{cx - half},{sh} {cx - half * 0.6},{sh - 8} {cx - 30},{sh - 10} "
         f"Q{cx},{sh + 22} {cx + 30},{sh - 10} C{cx + half * 0.6},{sh - 8} {cx + half},{sh} {cx + half},{sh + 30} "
         f"L{cx + half * 0.92},{h + 10} L{cx - half * 0.92},{h + 10} Z")
    parts.append(path(d, dress))
    if belly:
        by = sh + (h - sh) * 0.52
        parts.append(ellipse(cx, by, half * 0.78, (h - sh) * 0.3, shade(dress, 1.12)))
        parts.append(shine(cx - half * 0.3, by - (h - sh) * 0.14, half * 0.25, (h - sh) * 0.06, rot=-20, opacity=0.4))
    if arms:
        for s in (-1, 1):
            ax = cx + s * (half + 4)
            parts.append(path(f"M{ax - s * 20},{sh + 10} C{ax + s * 30},{sh + 40} {ax + s * 34},{sh + 150} {ax + s * 6},{sh + 220} "
                              f"L{ax - s * 28},{sh + 200} C{ax - s * 6},{sh + 140} {ax - s * 10},{sh + 70} {ax - s * 20},{sh + 10} Z",
                              shade(dress, 0.92)))
            parts.append(circle(ax - s * 10, sh + 222, 20, skin))
    return "".join(parts)


# ---------------------------------------------------------------- registry

class Family:
    """The images of one manifest family, each drawn by a function of its pixel size."""

    def __init__(self, name: str):
        self.name = name
        self._draw = {}

    def image(self, name: str):
        def deco(fn):
            self._add(name, lambda w, h: fn(w, h))
            return fn
        return deco

    def pattern(self, fmt: str, numbers):
        def deco(fn):
            for k in numbers:
                self._add(fmt % k, lambda w, h, k=k: fn(w, h, k))
            return fn
        return deco

    def _add(self, name, fn):
        if name in self._draw:
            raise ValueError(f"{self.name}: {name} drawn twice")
        self._draw[name] = fn

    def names(self):
        return list(self._draw)

    def render(self, name: str, w: int, h: int) -> str:
        return self._draw[name](w, h)
