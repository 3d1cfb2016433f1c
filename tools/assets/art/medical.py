"""Doctor's tools drawn once and used by the check-up and mom-care families (full size when held,
small on the panel buttons). Each returns an SVG fragment for a box of w x h pixels; where a tool's
working point matters for a hit test, the docstring says where it is."""
from .kit import (C, INK, fit, circle, ellipse, group, heart, line, path, poly, rect, shade, shine, star, text,
                  FONT_DIGITS)


def stethoscope(w, h):
    """Earpieces spread to the top corners (clear of the face when it lies on the chest); the chest
    piece sits 100 px above the bottom edge (at 260x200)."""
    sx, sy = w / 260, h / 200
    d = [
        path("M24,16 C20,60 60,70 130,74 C200,70 240,60 236,16", "none", stroke=C["navy"], sw=10),
        circle(24, 14, 10, C["dark"], sw=3), circle(236, 14, 10, C["dark"], sw=3),
        # the tube drops into a loop under the chest piece and comes back up to it
        path("M130,74 C150,110 210,140 196,172 C180,200 120,196 118,160 C117,145 122,134 126,128",
             "none", stroke=C["navy"], sw=10),
        circle(130, 100, 26, C["steel"]), circle(130, 100, 15, shade(C["steel"], 1.3), sw=3),
        shine(122, 90, 7, 4),
    ]
    return group(*d, transform=f"scale({sx:.4f},{sy:.4f})")


def thermometer(w, h):
    """Horizontal; the probe tip is the left end, the display window is centred 92 px from the left
    and 20 px above the bottom (at 200x44)."""
    sx, sy = w / 200, h / 44
    d = [
        rect(4, 16, 56, 12, C["steel"], r=6, sw=3),
        path("M50,6 L180,6 Q196,6 196,22 Q196,38 180,38 L50,38 Z", C["white"]),
        rect(64, 11, 56, 22, C["screen"], r=5, sw=2.5),
        circle(164, 22, 8, C["red"], sw=3),
    ]
    return group(*d, transform=f"scale({sx:.4f},{sy:.4f})")


def bp_monitor(w, h, reading_at=(162, 200), button_at=(210, 138)):
    """The box of the blood-pressure monitor; its digital reading is a label at reading_at and its
    pump button a separate sprite at button_at (both from the bottom-left, game style)."""
    rx, ry = reading_at[0], h - reading_at[1]
    bx, by = button_at[0], h - button_at[1]
    return "".join([
        rect(10, 30, w - 20, h - 40, C["sky"], r=30),
        rect(rx - 80, ry - 42, 160, 84, "#dff7d8", r=12, sw=4),
        rect(rx - 70, ry - 34, 140, 68, "#c7edbf", r=8, stroke=None),
        # cuff hose leaving to the left, the cuff itself on the left edge
        path(f"M{bx - 40},{by + 30} C{bx - 120},{by + 70} 60,{h - 20} 26,{h - 70}", "none", stroke=C["dark"], sw=7),
        rect(4, h - 150, 50, 110, C["navy"], r=14),
        line(14, h - 130, 44, h - 130, stroke="#ffffff", sw=3), line(14, h - 110, 44, h - 110, stroke="#ffffff", sw=3),
        heart(rx - 100, ry - 50, 26, C["red"], sw=3),
        circle(bx, by, 42, shade(C["sky"], 0.8), sw=3),
        shine(60, 60, 40, 12, rot=-10, opacity=0.45),
    ])


def pump_button(w, h, pressed):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    fill = shade(C["red"], 0.75) if pressed else C["red"]
    return "".join([circle(cx, cy + (0 if pressed else 3), r, shade(C["red"], 0.55)),
                    circle(cx, cy + (3 if pressed else 0), r - 2, fill),
                    shine(cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.15, opacity=0.3 if pressed else 0.6)])


def drip_stand(w, h, bag_at=(192, 527), bag=(110, 170), line_end=(37, 110), wheels_up=0):
    """Pole, drip bag (a window for the fluid bar centred at bag_at, from the bottom-left) and the
    tube ending at line_end (bottom-left coordinates) where it meets the mother's arm. The wheels
    stand `wheels_up` above the image's bottom edge."""
    bx, by = bag_at[0], h - bag_at[1]
    ex, ey = line_end[0], h - line_end[1]
    bw, bh = bag
    floor = h - 10 - wheels_up
    return "".join([
        rect(bx - 6, 20, 12, floor - 50, C["steel"], r=6, sw=3),
        path(f"M{bx - 60},{floor - 4} L{bx + 60},{floor - 4} M{bx},{floor - 30} L{bx},{floor - 4}", "none", sw=8),
        circle(bx - 60, floor, 8, C["dark"], sw=3), circle(bx + 60, floor, 8, C["dark"], sw=3),
        path(f"M{bx - 50},24 L{bx + 50},24", "none", sw=8),
        line(bx, 24, bx, by - bh / 2, sw=4),
        rect(bx - bw / 2, by - bh / 2, bw, bh, "#eaf6ff", r=22),
        rect(bx - 10, by + bh / 2 - 2, 20, 26, C["white"], r=5, sw=3),
        path(f"M{bx},{by + bh / 2 + 24} C{bx},{by + bh / 2 + 140} {ex + 60},{ey - 120} {ex},{ey}",
             "none", stroke="#7fb8e0", sw=6),
        rect(ex - 12, ey - 8, 24, 16, C["white"], r=4, sw=3),
    ])


def drip_fluid(w, h):
    return "".join([rect(2, 2, w - 4, h - 4, "#9fd4ff", r=16, stroke=None),
                    rect(w * 0.18, h * 0.1, w * 0.15, h * 0.75, "#ffffff", r=6, stroke=None, opacity=0.5)])


def cream_tube(w, h, nozzle="lower-left"):
    """A squeezed cream tube pointing its nozzle to the lower left; at 160x200 the nozzle tip is at
    (30, 180) in the image (y down)."""
    sx, sy = w / 160, h / 200
    d = [
        path("M70,20 L150,20 L150,40 Q150,90 110,140 L80,170 L55,145 L80,120 Q110,80 70,40 Z",
             C["white"]),
        path("M70,20 L150,20 L150,40 L70,40 Z", C["teal"]),
        path("M95,70 Q120,80 118,105", "none", stroke=C["pink"], sw=10),
        heart(112, 88, 22, C["pink"], sw=2.5),
        poly([(80, 170), (55, 145), (38, 160), (60, 182)], C["teal"]),
        ellipse(30, 182, 14, 10, "#fff6f8", sw=3),
    ]
    return group(*d, transform=f"scale({sx:.4f},{sy:.4f})")


def scan_probe(w, h):
    """The ultrasound probe held upright: its head is the top edge, the finger holds the handle at
    (5%, 20% from the top) and the cable hangs down to the bottom (at 200x700)."""
    sx, sy = w / 200, h / 700
    d = [
        path("M30,230 C20,330 120,360 110,460 C100,560 20,580 60,690", "none", stroke=C["dark"], sw=7),
        path("M6,40 L64,40 L58,210 Q56,234 34,234 Q12,234 10,210 Z", C["white"]),
        rect(0, 4, 70, 40, C["blue"], r=14),
        line(34, 80, 34, 190, stroke=C["sky"], sw=6),
        shine(22, 16, 14, 5, opacity=0.6),
    ]
    return group(*d, transform=f"scale({sx:.4f},{sy:.4f})")


def held_scan_probe(head, finger, bottom):
    """The ultrasound probe as held: head (x, y, w, h) at the top, the handle down through the
    finger point and the cable from the handle's end down to `bottom`."""
    hx, hy, hw, hh = head
    fx, fy = finger
    cx = hx + hw / 2
    end = fy + 60
    return "".join([
        path(f"M{fx - 6},{end} C{fx - 20},{end + 140} {fx + 90},{end + 220} {fx + 70},{end + 360} "
             f"C{fx + 50},{end + 470} {fx - 10},{bottom - 80} {fx + 20},{bottom + 10}", "none", stroke=C["dark"], sw=7),
        path(f"M{cx - 28},{hy + hh - 2} L{cx + 28},{hy + hh - 2} L{fx + 16},{end - 16} Q{fx + 14},{end + 4} {fx - 4},{end + 4} "
             f"Q{fx - 22},{end + 4} {fx - 22},{end - 16} Z", C["white"]),
        rect(hx, hy, hw, hh, C["blue"], r=16),
        line(cx - 2, hy + hh + 24, fx - 4, end - 24, stroke=C["sky"], sw=6),
        shine(hx + 22, hy + 12, 14, 5, opacity=0.6),
    ])


def scan_monitor(w, h, screen):
    """Ultrasound screen: screen = (x, y, w, h) in the image (y down)."""
    x, y, sw_, sh = screen
    return "".join([
        rect(6, 6, w - 12, h - 12, C["lilac"], r=22),
        rect(x, y, sw_, sh, "#1c2733", r=12, sw=4),
        circle(w - 30, 30, 8, C["green"], sw=2), circle(w - 54, 30, 8, C["yellow"], sw=2),
        path(f"M{x + 10},{y + sh - 14} L{x + 40},{y + sh - 14} L{x + 50},{y + sh - 30} L{x + 62},{y + sh - 4} "
             f"L{x + 72},{y + sh - 14} L{x + sw_ - 10},{y + sh - 14}", "none", stroke="#5ce07a", sw=3),
    ])


def scan_baby(w, h):
    """The baby as seen by the ultrasound: a warm glowing curled baby on transparent ground."""
    glow = "#ffe3a1"
    cx, cy = w / 2, h / 2
    return "".join([
        ellipse(cx, cy, w * 0.46, h * 0.44, "#f6c56b", stroke=None, opacity=0.25),
        circle(cx - w * 0.15, cy - h * 0.12, h * 0.27, glow, stroke="#c98b2c", sw=3),
        path(f"M{cx - w * 0.02},{cy + h * 0.1} C{cx + w * 0.1},{cy - h * 0.25} {cx + w * 0.42},{cy - h * 0.1} "
             f"{cx + w * 0.32},{cy + h * 0.3} C{cx + w * 0.2},{cy + h * 0.46} {cx - w * 0.1},{cy + h * 0.4} "
             f"{cx - w * 0.02},{cy + h * 0.1} Z", glow, stroke="#c98b2c", sw=3),
        circle(cx - w * 0.2, cy - h * 0.14, 3, "#8a5a1a", stroke=None),
        path(f"M{cx - w * 0.24},{cy} q6,5 12,0", "none", stroke="#8a5a1a", sw=2.5),
        circle(cx + w * 0.02, cy + h * 0.12, h * 0.07, glow, stroke="#c98b2c", sw=2.5),
    ])


def tissue(w, h):
    sx, sy = w / 130, h / 120
    d = [path("M14,40 Q30,14 64,22 Q96,8 118,30 L112,104 Q82,116 60,108 Q34,118 16,104 Z", C["white"]),
         path("M40,30 Q58,50 50,74 M82,28 Q72,56 88,82", "none", stroke=C["sky"], sw=4),
         path("M14,40 Q40,54 64,44 Q92,56 118,30", "none", sw=3)]
    return group(*d, transform=f"scale({sx:.4f},{sy:.4f})")


def ice_bag(w, h):
    sx, sy = w / 150, h / 110
    # A flat bag in the lower part of its box: dropped on the forehead it lies below the fringe.
    d = [ellipse(75, 78, 70, 28, C["sky"]),
         path("M52,54 Q75,40 98,54 L92,34 L58,34 Z", C["blue"]),
         rect(54, 30, 42, 12, C["white"], r=5, sw=3),
         *[rect(x, 70, 16, 16, "#ffffff", r=4, sw=2, opacity=0.9, transform=f"rotate({a} {x + 8} 78)")
           for x, a in ((36, 15), (66, -20), (96, 30))],
         shine(50, 66, 18, 6, rot=-20)]
    return group(*d, transform=f"scale({sx:.4f},{sy:.4f})")


def xray_viewer(w, h, glass, with_glass=False):
    """A big magnifier: glass = (cx, cy, r) in the image (y down), its handle out to the right."""
    gx, gy, r = glass
    hy = gy - r * 0.35
    parts = [
        path(f"M{gx + r * 0.9},{hy - 14} L{w * 0.62},{hy - 20} L{w * 0.62},{hy + 16} L{gx + r * 0.9},{hy + 12} Z", C["navy"]),
        rect(w * 0.6, hy - 26, w * 0.38, 48, C["orange"], r=20),
        circle(gx, gy, r + 14, "none", stroke=INK, sw=34),
        circle(gx, gy, r + 14, "none", stroke=C["teal"], sw=26),
    ]
    if with_glass:
        parts.append(circle(gx, gy, r, "#bfe8ff", stroke=None, opacity=0.55))
    parts.append(path(f"M{gx - r * 0.6},{gy - r * 0.3} A{r * 0.7},{r * 0.7} 0 0 1 {gx - r * 0.1},{gy - r * 0.7}",
                      "none", stroke="#ffffff", sw=8, opacity=0.7))
    return "".join(parts)


def reading(w, h, s, size):
    return text(w / 2, h / 2 + size / 2, s, size, "#2a4d2a", font=FONT_DIGITS, weight="normal")
