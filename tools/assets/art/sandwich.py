"""The sandwich tray popup: six ingredient badges around the tray and the layers they put on it
(bread, lettuce, tomato, cheese, ham, cucumber; the bread again, tilted, for the top slice)."""
from .kit import C, Family, circle, doc, ellipse, fit, ground_shadow, group, path, rect, shade, shine

FAMILY = Family("sandwich")
img = FAMILY.image

NAMES = {1: "bread", 2: "lettuce", 3: "tomato", 4: "cheese", 5: "ham", 6: "cucumber"}


def layer(k, w, h):
    """Ingredient k as it lies on the sandwich, drawn to fill w x h."""
    cx, cy = w / 2, h / 2
    if k == 1:
        return (path(f"M{w * 0.1},{h * 0.45} C{w * 0.02},{h * 0.1} {w * 0.35},{h * 0.02} {cx},{h * 0.12} "
                     f"C{w * 0.65},{h * 0.02} {w * 0.98},{h * 0.1} {w * 0.9},{h * 0.45} L{w * 0.9},{h * 0.94} L{w * 0.1},{h * 0.94} Z",
                     "#d9a05b")
                + path(f"M{w * 0.17},{h * 0.47} C{w * 0.12},{h * 0.2} {w * 0.38},{h * 0.14} {cx},{h * 0.22} "
                       f"C{w * 0.62},{h * 0.14} {w * 0.88},{h * 0.2} {w * 0.83},{h * 0.47} L{w * 0.83},{h * 0.87} L{w * 0.17},{h * 0.87} Z",
                       "#fbe7b8", stroke=None))
    if k == 2:
        d = f"M{w * 0.04},{cy}" + "".join(
            f" q{w * 0.046},{-h * 0.3 if i % 2 else -h * 0.18} {w * 0.092},0" for i in range(10)) + \
            f" q{-w * 0.1},{h * 0.4} {-w * 0.46},{h * 0.38} q{-w * 0.36},{h * 0.02} {-w * 0.46},{-h * 0.38} Z"
        return path(d, C["green"]) + path(f"M{w * 0.1},{cy + 4} Q{cx},{cy + h * 0.14} {w * 0.9},{cy + 4}", "none",
                                          stroke=shade(C["green"], 1.3), sw=5)
    if k == 3:
        return "".join(circle(w * x, cy, min(w * 0.2, h * 0.45), C["red"]) +
                       circle(w * x, cy, min(w * 0.14, h * 0.32), "#ff8a80", stroke=None) +
                       "".join(ellipse(w * x + dx, cy + dy, 4, 6, C["yellow"], stroke=None)
                               for dx, dy in ((-10, -6), (10, -6), (0, 10)))
                       for x in (0.25, 0.55, 0.78))
    if k == 4:
        return path(f"M{w * 0.06},{h * 0.2} L{w * 0.94},{h * 0.2} L{w * 0.86},{h * 0.85} L{w * 0.14},{h * 0.85} Z",
                    C["yellow"]) + "".join(circle(w * x, h * y, r, shade(C["yellow"], 0.85), stroke=None)
                                           for x, y, r in ((0.3, 0.45, 9), (0.6, 0.6, 12), (0.75, 0.35, 7)))
    if k == 5:
        return ellipse(cx, cy, w * 0.44, h * 0.4, "#f5a3b3") + ellipse(cx, cy, w * 0.34, h * 0.28, "#f9c4cf", stroke=None)
    return "".join(circle(w * x, cy, min(w * 0.15, h * 0.4), "#6cbf4a") +
                   circle(w * x, cy, min(w * 0.11, h * 0.3), "#d8f2b8", stroke=None) +
                   circle(w * x, cy, 4, "#9bd67a", stroke=None) for x in (0.2, 0.5, 0.8))


# Nominal size of each layer when it lies on the tray (keeps the thumbnail proportions right)
LAYER_SIZE = {1: (240, 200), 2: (250, 110), 3: (230, 100), 4: (220, 90), 5: (220, 110), 6: (230, 90)}


@FAMILY.pattern("MSP_Use_Item_%d.png", range(1, 7))
def use_item(w, h, k):
    return doc(w, h, layer(k, w, h))


@FAMILY.pattern("MSP_Thumb_Item_%d.png", range(1, 7))
def thumb(w, h, k):
    nw, nh = LAYER_SIZE[k]
    # Badge 6 at (130, 60) has its canvas's bottom at -10: the badge and its shadow keep 16 clear
    # (it pulses a little when hinted).
    r = min(w, h) / 2 - 16
    return doc(w, h, ground_shadow(w / 2, h - 22, r * 0.8, 6), circle(w / 2, h / 2, r, C["white"]),
               circle(w / 2, h / 2, r - 12, "none", stroke=C["sky"], sw=4),
               fit(layer(k, nw, nh), nw, nh, w * 0.66, h * 0.6, w * 0.17, h * 0.2))


@img("MSP_Tray_Empty.png")
def tray(w, h):
    return doc(w, h, ground_shadow(w / 2, h - 20, w * 0.45, 14),
               rect(8, 20, w - 16, h - 40, shade(C["red"], 0.8), r=40),
               rect(8, 12, w - 16, h - 40, C["red"], r=40),
               rect(32, 34, w - 64, h - 84, "#fff2ec", r=26, stroke=None),
               *[rect(x, 34, 24, h - 84, "#ffe0d6", stroke=None) for x in range(56, w - 60, 48)],
               shine(w * 0.25, 24, w * 0.15, 5))
