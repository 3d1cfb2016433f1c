"""Food and kitchen things shared by the baby feeding level, the milk popup and the kitchens.
Each function returns an SVG fragment for a box of w x h pixels (y down)."""
import math

from .kit import C, circle, ellipse, ground_shadow, group, line, path, poly, rect, shade, shine

JUICE = "#f6b93b"
JAM = "#d6334f"
FLAKE = "#f2b84b"


def glass_shape(w, h, inset=0):
    """The outline of a tumbler, slightly narrower at the foot."""
    i = inset
    return f"M{w * 0.08 + i},{h * 0.06 + i} L{w * 0.92 - i},{h * 0.06 + i} L{w * 0.84 - i},{h * 0.96 - i} L{w * 0.16 + i},{h * 0.96 - i} Z"


def glass_back(w, h):
    return path(glass_shape(w, h), "#e9f7ff", opacity=0.75)


def glass_front(w, h):
    return (path(glass_shape(w, h), "none") + ellipse(w / 2, h * 0.06, w * 0.42, h * 0.03, "none", sw=3) +
            rect(w * 0.2, h * 0.16, w * 0.07, h * 0.62, "#ffffff", r=w * 0.03, stroke=None, opacity=0.7))


def liquid(w, h, colour, top=0.22, opacity=1.0):
    """What a tumbler holds, from the fill line `top` (fraction of h) to the foot."""
    y0 = h * top
    # side walls run from (0.08, 0.06) to (0.16, 0.96): follow them
    def side(y):
        t = (y / h - 0.06) / 0.9
        return w * (0.08 + 0.08 * t) + 5
    yb = h * 0.96 - 5
    return (path(f"M{side(y0)},{y0} L{w - side(y0)},{y0} L{w - side(yb)},{yb} L{side(yb)},{yb} Z", colour,
                 stroke=None, opacity=opacity) +
            ellipse(w / 2, y0, (w - 2 * side(y0)) / 2, h * 0.025, shade(colour, 1.12), stroke=None, opacity=opacity))


def carton(w, h, colour=None, label="milk"):
    """A gable-top milk carton standing upright; the spout is a beak at the top right corner, its
    tip at (0.92 w, 0.04 h): the kitchens tip the carton so that their milk streams start there."""
    colour = colour or C["sky"]
    top = h * 0.22
    parts = [
        poly([(w * 0.6, h * 0.13), (w * 0.93, h * 0.025), (w * 0.87, h * 0.17)], C["white"], sw=3),
        rect(w * 0.1, top, w * 0.8, h * 0.76, C["white"], r=6),
        poly([(w * 0.1, top), (w * 0.5, h * 0.06), (w * 0.9, top)], shade(C["white"], 0.92)),
        circle(w * 0.9, h * 0.045, w * 0.045, C["white"], sw=3),
        rect(w * 0.1, h * 0.5, w * 0.8, h * 0.3, colour, stroke=None),
        rect(w * 0.1, top, w * 0.8, h * 0.76, "none", r=6),
    ]
    if label == "milk":
        # a white drop and a little cow patch say "milk" without words
        parts += [path(f"M{w / 2},{h * 0.3} C{w * 0.36},{h * 0.44} {w * 0.4},{h * 0.5} {w / 2},{h * 0.5} "
                       f"C{w * 0.6},{h * 0.5} {w * 0.64},{h * 0.44} {w / 2},{h * 0.3} Z", "#ffffff", sw=3),
                  ellipse(w * 0.3, h * 0.9, w * 0.1, h * 0.04, "#2b2b2b", stroke=None, opacity=0.8),
                  ellipse(w * 0.68, h * 0.86, w * 0.08, h * 0.03, "#2b2b2b", stroke=None, opacity=0.8)]
    parts.append(shine(w * 0.28, h * 0.6, w * 0.06, h * 0.14, opacity=0.45))
    return "".join(parts)


def apple(cx, cy, r, fill=None):
    fill = fill or C["red"]
    return (path(f"M{cx},{cy - r * 0.7} C{cx - r * 1.4},{cy - r * 1.3} {cx - r * 1.3},{cy + r} {cx},{cy + r * 0.95} "
                 f"C{cx + r * 1.3},{cy + r} {cx + r * 1.4},{cy - r * 1.3} {cx},{cy - r * 0.7} Z", fill) +
            path(f"M{cx},{cy - r * 0.7} q{r * 0.1},{-r * 0.4} {r * 0.25},{-r * 0.55}", "none", stroke=C["brown"], sw=4) +
            path(f"M{cx + r * 0.1},{cy - r * 0.9} q{r * 0.5},{-r * 0.4} {r * 0.8},{-r * 0.1} q{-r * 0.4},{r * 0.35} {-r * 0.8},{r * 0.1} Z",
                 C["green"], sw=2.5) +
            shine(cx - r * 0.4, cy - r * 0.2, r * 0.18, r * 0.3, rot=20))


def apple_piece(cx, cy, r, rot=0):
    """An apple wedge: red skin, cream flesh, two pips."""
    return group(path(f"M{-r},{0} A{r},{r} 0 0 0 {r},0 Z", "#fff1c9"),
                 path(f"M{-r},0 A{r},{r} 0 0 0 {r},0", "none", stroke=C["red"], sw=6),
                 ellipse(-r * 0.2, r * 0.3, 2.5, 4, C["brown"], stroke=None),
                 ellipse(r * 0.2, r * 0.3, 2.5, 4, C["brown"], stroke=None),
                 transform=f"translate({cx:.1f},{cy:.1f}) rotate({rot})")


def plate(w, h, rim=None):
    rim = rim or C["sky"]
    return (ellipse(w / 2, h / 2 + 5, w / 2 - 4, h / 2 - 8, shade(C["white"], 0.85)) +
            ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 8, C["white"]) +
            ellipse(w / 2, h / 2, w / 2 - w * 0.13, h / 2 - h * 0.16, "none", stroke=rim, sw=4))


def cookie(cx, cy, r, bites=0, uid="c"):
    """A round chocolate-chip cookie; `bites` round bites eaten out of its top."""
    body = (circle(cx, cy, r, "#d9a05b") + circle(cx, cy, r * 0.8, "none", stroke="#c4853f", sw=3) +
            "".join(circle(cx + r * dx, cy + r * dy, r * 0.1, "#5a3320", stroke=None)
                    for dx, dy in ((-0.4, -0.3), (0.3, -0.45), (0.1, 0.1), (-0.35, 0.35), (0.45, 0.3), (-0.05, -0.6))))
    if not bites:
        return body
    holes = "".join(circle(cx + r * dx, cy + r * dy, r * 0.42, "#000000", stroke=None)
                    for dx, dy in ((0.0, -1.0), (0.55, -0.8), (-0.55, -0.8), (0.0, -0.35))[:bites + (1 if bites > 1 else 0)])
    return (f'<mask id="{uid}"><rect x="-1000" y="-1000" width="3000" height="3000" fill="#ffffff"/>{holes}</mask>'
            f'<g mask="url(#{uid})">{body}</g>')


def bread_slice(w, h, crust="#d9a05b", crumb="#fbe7b8"):
    """A square slice of bread with a domed top, filling w x h."""
    return (path(f"M{w * 0.08},{h * 0.42} C{w * 0.0},{h * 0.08} {w * 0.34},{h * 0.02} {w / 2},{h * 0.1} "
                 f"C{w * 0.66},{h * 0.02} {w},{h * 0.08} {w * 0.92},{h * 0.42} L{w * 0.92},{h * 0.95} L{w * 0.08},{h * 0.95} Z",
                 crust) +
            path(f"M{w * 0.15},{h * 0.44} C{w * 0.1},{h * 0.18} {w * 0.36},{h * 0.13} {w / 2},{h * 0.2} "
                 f"C{w * 0.64},{h * 0.13} {w * 0.9},{h * 0.18} {w * 0.85},{h * 0.44} L{w * 0.85},{h * 0.88} L{w * 0.15},{h * 0.88} Z",
                 crumb, stroke=None))


def jam_blob(cx, cy, rx, ry):
    d = "M" + " ".join(f"{cx + rx * (1 + 0.12 * math.sin(5 * a)) * math.cos(a):.1f},"
                       f"{cy + ry * (1 + 0.12 * math.sin(5 * a)) * math.sin(a):.1f}"
                       for a in [i * math.pi / 18 for i in range(36)]) + " Z"
    return path(d, JAM, sw=3) + shine(cx - rx * 0.35, cy - ry * 0.35, rx * 0.22, ry * 0.14, rot=-20, opacity=0.6)


def banana_slice(cx, cy, r, turn=0):
    return group(circle(0, 0, r, "#fff3b0"), circle(0, 0, r * 0.72, "none", stroke="#f1dc83", sw=3),
                 *[circle(r * 0.28 * math.cos(math.radians(a)), r * 0.28 * math.sin(math.radians(a)), 2.6,
                          "#8a6a3a", stroke=None) for a in range(turn, turn + 360, 72)],
                 transform=f"translate({cx:.1f},{cy:.1f})")


def banana(cx, cy, s=1.0):
    return group(path("M-60,-10 C-30,30 30,30 60,-14 C62,-20 56,-24 52,-18 C20,10 -20,10 -52,-16 Z", C["yellow"], sw=4),
                 path("M52,-18 l8,-10", "none", stroke=C["brown"], sw=6),
                 path("M-40,0 C-10,16 20,14 44,-4", "none", stroke=shade(C["yellow"], 0.85), sw=3),
                 transform=f"translate({cx},{cy}) scale({s})")


def flakes(cx, cy, rx, ry, n=26, seed=3):
    import random
    rnd = random.Random(seed)  # the same flakes on every build
    out = []
    for _ in range(n):
        a, t = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 1))
        x, y = cx + rx * t * math.cos(a), cy + ry * t * math.sin(a)
        out.append(ellipse(x, y, rnd.uniform(9, 13), rnd.uniform(6, 9), shade(FLAKE, rnd.uniform(0.9, 1.1)), sw=2,
                           transform=f"rotate({rnd.uniform(0, 180):.0f} {x:.1f} {y:.1f})"))
    return "".join(out)


def cereal_bowl(w, h, fill=None):
    """A deep bowl seen from the front, its rim an ellipse across the top; fill: None, 'milk', 'flakes'."""
    rim_y, rx, ry = h * 0.22, w / 2 - 6, h * 0.12
    parts = [ground_shadow(w / 2, h - 8, w * 0.36, 9),
             path(f"M6,{rim_y} C10,{h * 0.85} {w * 0.3},{h - 14} {w / 2},{h - 14} C{w * 0.7},{h - 14} {w - 10},{h * 0.85} {w - 6},{rim_y} Z",
                  C["orange"]),
             path(f"M{w * 0.16},{h * 0.55} Q{w / 2},{h * 0.72} {w * 0.84},{h * 0.55}", "none", stroke="#ffffff", sw=6,
                  opacity=0.8),
             ellipse(w / 2, rim_y, rx, ry, shade(C["orange"], 0.8)),
             ellipse(w / 2, rim_y + 3, rx - 12, ry - 8, shade(C["cream"], 0.95), stroke=None)]
    if fill in ("milk", "flakes"):
        parts.append(ellipse(w / 2, rim_y + 4, rx - 14, ry - 9, C["milk"], stroke=None))
    if fill == "flakes":
        parts.append(flakes(w / 2, rim_y, rx - 26, ry - 4, n=22))
    parts.append(shine(w * 0.24, h * 0.5, w * 0.05, h * 0.14, rot=15, opacity=0.4))
    return "".join(parts)


def upright_spoon(w, h, load=None):
    """A spoon standing on its bowl (bowl at the bottom, handle up); load: None, 'powder', 'flakes'."""
    bx, by = w / 2, h * 0.86
    parts = [rect(w / 2 - w * 0.1, h * 0.02, w * 0.2, h * 0.72, C["steel"], r=w * 0.1),
             ellipse(bx, by, w * 0.42, min(h * 0.11, w * 0.42), shade(C["steel"], 1.25)),
             shine(w / 2 - w * 0.03, h * 0.3, w * 0.04, h * 0.2, opacity=0.7)]
    if load == "powder":
        parts.append(path(f"M{bx - w * 0.36},{by - 2} Q{bx},{by - h * 0.14} {bx + w * 0.36},{by - 2} Q{bx},{by + h * 0.08} {bx - w * 0.36},{by - 2} Z",
                          "#fffaf0", sw=3))
    elif load == "flakes":
        parts.append(flakes(bx, by - h * 0.03, w * 0.3, h * 0.06, n=5, seed=7))
    return "".join(parts)


def badge(w, h, fill, icon):
    """A round pick button (kitchen buttons, food buttons): coloured disc with an icon."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 5
    return "".join([circle(cx, cy + 4, r, shade(fill, 0.7)), circle(cx, cy, r, fill),
                    circle(cx, cy, r - 10, shade(fill, 1.25), stroke=None), icon,
                    shine(cx - r * 0.35, cy - r * 0.6, r * 0.3, r * 0.1, rot=-25, opacity=0.5)])


def cornflakes_box(w, h):
    """A cereal box, front with a bowl of flakes and a sun."""
    return "".join([
        rect(w * 0.06, h * 0.04, w * 0.88, h * 0.94, C["yellow"], r=8),
        rect(w * 0.06, h * 0.04, w * 0.88, h * 0.14, C["red"], r=8),
        circle(w * 0.72, h * 0.32, w * 0.12, C["orange"], sw=3),
        group(cereal_bowl(w * 0.7, h * 0.36, "flakes"), transform=f"translate({w * 0.15},{h * 0.46})"),
        shine(w * 0.22, h * 0.3, w * 0.05, h * 0.12, opacity=0.4),
    ])


def jam_jar(w, h, top):
    """An open jar of jam standing on the canvas bottom; its rim at y = top."""
    jw = w * 0.8
    x0 = (w - jw) / 2
    return "".join([
        ground_shadow(w / 2, h - 6, jw * 0.5, 8),
        rect(x0, top + 14, jw, h - top - 18, "#e8f4ff", r=22),
        rect(x0 + 8, top + 40, jw - 16, h - top - 52, JAM, r=16, stroke=None),
        rect(x0 + 18, top + 90, jw - 36, (h - top) * 0.32, C["white"], r=10, sw=3),
        heart(w / 2, top + 90 + (h - top) * 0.16, 30, C["red"]),
        rect(x0 - 4, top, jw + 8, 22, shade(C["steel"], 1.1), r=8),
        ellipse(w / 2, top + 4, jw / 2 - 6, 7, shade(JAM, 0.75), stroke=None),
        shine(x0 + 18, top + 70, 6, 26, opacity=0.5),
    ])


def heart(cx, cy, size, fill):
    from .kit import heart as _heart
    return _heart(cx, cy, size, fill, sw=3)
