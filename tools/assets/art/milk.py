"""The milk popup: a tin of milk powder, a glass (back, water, milk, front and shadow on one canvas)
and the spoon in its three states (empty, with powder, in the glass). The spoon stands on its
bowl, which fills the lower left 50x90 of its box: that corner is the spoon tip the drop tests
use. MP_Spoon_3 also stands in the cornflakes bowl of level 6."""
from . import pantry as p
from .kit import C, Family, circle, doc, ellipse, ground_shadow, group, path, rect, shade, shine, star

FAMILY = Family("milk")
img = FAMILY.image


@img("MP_Powder_Thumb.png")
def powder_tin(w, h):
    # Open tin at (613,525): its top (about y 615) is under the hand's drop point (600,700).
    # It hangs above the table on the wall, so it stands on a small wall shelf of its own.
    cx = w / 2
    return doc(w, h, rect(4, h - 18, w - 8, 14, C["wood"], r=5, sw=3),
               rect(w * 0.1, h * 0.16, w * 0.8, h * 0.74, C["sky"], r=16),
               rect(w * 0.1, h * 0.4, w * 0.8, h * 0.3, C["white"], stroke=None),
               circle(cx, h * 0.55, h * 0.11, C["yellow"], sw=3),
               path(f"M{cx},{h * 0.48} C{cx - 12},{h * 0.54} {cx - 8},{h * 0.62} {cx},{h * 0.62} C{cx + 8},{h * 0.62} "
                    f"{cx + 12},{h * 0.54} {cx},{h * 0.48} Z", "#ffffff", sw=2.5),
               rect(w * 0.1, h * 0.16, w * 0.8, h * 0.74, "none", r=16),
               ellipse(cx, h * 0.16, w * 0.4, h * 0.07, shade(C["sky"], 0.8)),
               ellipse(cx, h * 0.17, w * 0.34, h * 0.05, "#fffaf0", stroke=None),
               shine(w * 0.22, h * 0.5, w * 0.04, h * 0.14, opacity=0.5))


@img("MP_Glass_Up.png")
def glass(w, h):
    # Parent of the glass layers at (354,290): the back wall behind the water and the milk.
    return doc(w, h, p.glass_back(w, h))


@img("MP_Glass_Water.png")
def water(w, h):
    return doc(w, h, p.liquid(w, h, "#bfe6ff", top=0.3, opacity=0.8))


@img("MP_Glass_Milk.png")
def milk(w, h):
    # The bar fills from the bottom, so the milk fills the same part of the glass as the water.
    return doc(w, h, p.liquid(w, h, C["milk"], top=0.3))


@img("MP_Glass_Back.png")
def glass_front(w, h):
    # Drawn last over the liquids: the rim, the outline and the shine.
    return doc(w, h, p.glass_front(w, h))


@img("MP_Glass_Shadow.png")
def glass_shadow(w, h):
    return doc(w, h, ground_shadow(w / 2, h * 0.96, w * 0.46, h * 0.04, opacity=0.25))


@img("MP_Spoon_1.png")
def spoon_empty(w, h):
    return doc(w, h, p.upright_spoon(w, h))


@img("MP_Spoon_2.png")
def spoon_powder(w, h):
    return doc(w, h, p.upright_spoon(w, h, load="powder"))


@img("MP_Spoon_3.png")
def spoon_in_glass(w, h):
    # the part in the glass (below 60 % of its height) is seen through glass and milk
    clip = f'<clipPath id="above"><rect width="{w}" height="{h * 0.6}"/></clipPath>'
    return doc(w, h, group(p.upright_spoon(w, h), opacity=0.6),
               clip, group(p.upright_spoon(w, h), clip_path="url(#above)"))
