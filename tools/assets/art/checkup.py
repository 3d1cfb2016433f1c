"""Level 1, the check-up: the six tools, their panel buttons, the pressure monitor and its button,
the drip stand, the scan monitor and the baby it shows. The mother and the room are MCV_ images
(momcare family)."""
from . import medical as m
from .kit import C, Family, doc, fit, panel_slot

FAMILY = Family("checkup")
img = FAMILY.image

# Nominal drawing boxes of the tools; the panel buttons show the same drawings small.
_TOOLS = {
    1: (m.stethoscope, 260, 200),
    2: (m.thermometer, 200, 44),
    3: (lambda w, h: m.bp_monitor(w, h), 320, 300),
    4: (lambda w, h: m.drip_stand(w, h), 300, 700),
    5: (m.cream_tube, 160, 200),
    6: (m.scan_probe, 200, 700),
}
_BUTTON_COLOURS = {1: C["sky"], 2: C["mint"], 3: C["lilac"], 4: C["cream"], 5: C["pink"], 6: C["yellow"]}


@FAMILY.pattern("CV_PanalTool_%d.png", range(1, 7))
def panel_tool(w, h, k):
    draw, nw, nh = _TOOLS[k]
    if k == 4:  # the whole stand is too thin to read small: show the bag end of it
        icon = fit(m.drip_stand(300, 700), 300, 330, w - 40, h - 46, 20, 14)
        icon = f'<clipPath id="c4"><rect x="14" y="10" width="{w - 28}" height="{h - 30}" rx="22"/></clipPath>' \
               f'<g clip-path="url(#c4)">{icon}</g>'
    elif k == 6:  # the probe without most of its cable
        icon = fit(m.scan_probe(200, 700), 200, 260, w - 40, h - 46, 20, 14)
        icon = f'<clipPath id="c6"><rect x="14" y="10" width="{w - 28}" height="{h - 30}" rx="22"/></clipPath>' \
               f'<g clip-path="url(#c6)">{icon}</g>'
    else:
        icon = fit(draw(nw, nh), nw, nh, w - 40, h - 50, 20, 18)
    return doc(w, h, panel_slot(w, h, _BUTTON_COLOURS[k]), icon)


@FAMILY.pattern("CV_UseTool_%d.png", (1, 2, 5))
def use_tool(w, h, k):
    draw, _, _ = _TOOLS[k]
    return doc(w, h, draw(w, h))


@img("CV_UseTool_6.png")
def held_probe(w, h):
    # Held at anchor (0.05, 0.8), the finger on the handle at (0.05 w, 0.2 h) from the top left; the
    # scan spot is 30 left of and 140 above the finger, at (0.05 w - 30, 0.2 h - 140) = (20, 20) at
    # 1000x800: the head is drawn round it in the top left corner, and the image is wide only so
    # that the spot falls inside it.
    fx, fy = 0.05 * w, 0.2 * h
    return doc(w, h, m.held_scan_probe(head=(0, 2, 74, 44), finger=(fx, fy), bottom=h))


@img("CV_UseTool_3.png")
def pressure_monitor(w, h):
    # reading label at (162, 200) and pump button at world (658, 517) = local (210, 138) when the
    # monitor stands at (608, 529)
    return doc(w, h, m.bp_monitor(w, h, reading_at=(162, 200), button_at=(210, 138)))


@img("CV_UseTool_Button_1.png")
def pump_up(w, h):
    return doc(w, h, m.pump_button(w, h, pressed=False))


@img("CV_UseTool_Button_2.png")
def pump_down(w, h):
    return doc(w, h, m.pump_button(w, h, pressed=True))


@img("CV_UseTool_4.png")
def drip(w, h):
    # At (606, 494) the image's bottom is at 144: the wheels stand 44 higher (at 188, their
    # bottom just above 186) so the base clears panel button 4 (top 175) under it.
    return doc(w, h, m.drip_stand(w, h, bag_at=(192, 527), bag=(110, 170), line_end=(37, 110), wheels_up=44))


@img("CV_UseTool_4_1.png")
def drip_fluid(w, h):
    return doc(w, h, m.drip_fluid(w, h))


@img("CV_Monitore.png")
def scan_monitor(w, h):
    # the baby hangs from local (113, 157) (its top centre); the screen holds it
    return doc(w, h, m.scan_monitor(w, h, (22, 62, 182, 160)))


@img("CV_BabyMonitore.png")
def scan_baby(w, h):
    return doc(w, h, m.scan_baby(w, h))
