#!/usr/bin/env python3
"""Composites of a few scene moments from the generated images, placed as the scenes place them
(anchor, design points with the origin at the bottom left), to check that tools land on the right
body part and that stacked layers line up.

  scene_preview.py --assets assets/gen [--out build/contact-sheets]

Each entry: (image, x, y, anchor_x, anchor_y, scale[, rotation_deg]); parents are flattened by hand.
"""
from __future__ import annotations

import argparse
import base64
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_assets  # noqa: E402

W, H = 768, 1024
FACE_CU = (372.62, 687.88)
FACE_MC = (372.62, 700)
BODY = (404.39, 327.11)

MOTHER_CU = [("MCV_Bg.png", 384, 512, .5, .5, 1), ("MCV_Body_Dress.png", *BODY, .5, .5, 1),
             ("MCV_Face.png", *FACE_CU, .5, .5, 1), ("MCV_Tummy_Cream.png", 380.25, 317.16, .5, .5, 1.0),
             ("MCV_Lips_1.png", *FACE_CU, .5, .5, 1), ("MCV_Hair.png", *FACE_CU, .5, .5, 1)]
PANEL_1 = [(f"CV_PanalTool_{k}.png", 150 * k, 100, .5, .5, 1) for k in range(1, 5)]
MOTHER_MC = [("MCV_Bg.png", 384, 512, .5, .5, 1), ("MCV_Body_Dress.png", *BODY, .5, .5, 1),
             ("MCV_Face.png", *FACE_MC, .5, .5, 1), ("MCV_Dust_1.png", 380.68, 319.53, .5, .5, 1),
             ("MCV_Dust_2.png", 229.38, 437.54, .5, .5, 1),
             ("MCV_Lips_1.png", *FACE_MC, .5, .5, 1), ("MCV_Hair.png", *FACE_MC, .5, .5, 1)]
# touch areas drawn visibly in the previews (they are hidden in the game)
AREA = "CloseNormal.png"

SCENES = {
    # check-up: stethoscope dropped, thermometer dropped, monitors in, drip in, probe areas
    "level1-checkup": MOTHER_CU + PANEL_1 + [
        (AREA, 385.42, 543.29, .5, .5, 1), (AREA, 376, 657, .5, .5, 1),
        ("CV_UseTool_1.png", 380, 444, .5, 0, 1),
        ("CV_UseTool_2.png", 436, 640, .5, 0, 1),
        ("MCV_Heart_Circle.png", 680, 700, .5, .5, 1), ("MCV_Heart.png", 680, 700, .5, .5, 1),
        ("CV_UseTool_4.png", 606, 494, .5, .5, 1),
        ("CV_UseTool_4_1.png", 606 - 150 + 192, 494 - 350 + 527, .5, .5, 1),
        ("MCV_Right_Sign.png", 150 - 70 + 70, 100 - 75 + 140, .5, .5, 1),
        ("Hand_Indication.png", 300, 130, 0, .87, 1.2, -90),
    ],
    "level1-checkup-2": MOTHER_CU + [
        ("CV_UseTool_3.png", 608, 529, .5, .5, 1), ("CV_UseTool_Button_1.png", 658, 517, .5, .5, 1),
        ("CV_Monitore.png", 646, 362, .5, .5, 1),
        ("CV_BabyMonitore.png", 646 - 115 + 113, 362 - 130 + 157, .5, 1, 1),
        ("MCV_Progress_Back.png", 65, 583, .5, .5, 1), ("MCV_Progress_Front.png", 65, 583, .5, .5, 1),
        # the cream tube held with the finger at (430, 300): probe area at finger + (-50, 20)
        ("CV_UseTool_5.png", 430, 300, .5, 0, 1), (AREA, 380, 320, .5, .5, 1),
        # the ultrasound probe held at (250, 200): scan area at finger + (-30, 140)
        ("CV_UseTool_6.png", 400, 200, .05, .8, 1), (AREA, 370, 340, .5, .5, 1),
    ],
    "level3-momcare": MOTHER_MC + [
        ("MCV_Move_6.png", 384, 1150, .5, .5, 1), ("MCV_Xray_Show.png", 384, 1150, .5, .5, 1),
        ("Round_indication.png", 469.81, 242.73, .5, .5, 1),
        ("MCV_IceBag_Injury.png", 356.03, 794.82, .5, .5, 1),
        ("MCV_Move_8.png", 351.29, 770.01, .5, 0, 1),
        ("MCV_Move_7.png", 400, 380, .5, 0, 1),
        ("Hand_Indication.png", 387.32, 814.46, 0, .87, 1.2, -90),
        ("MCV_Timer.png", 700, 700, .5, .5, 1), ("MCV_Timer_Small_Fork.png", 700, 700, .5, 0, 1, 60),
        ("MCV_Timer_Static_Fork.png", 700, 700, .5, .5, 1),
    ] + [(f"MCV_Thumb_{n}.png", 150 * k, 100, .5, .5, 1) for k, n in enumerate((5, 6, 7, 8), start=1)],
    # title: body at (620,196) 300x620 -> face canvas at local (123,668); pram front at (181,256)
    # 320x400, baby at local (229,225) 320x300, baby face at baby-local (159,333)
    "title": [("YOVA_MS_Bg.png", 384, 512, .5, .5, 1), ("YOVA_Titel.png", 385, 750, .5, .5, 1),
              ("YOVA_MS_Mom_Body_1.png", 620, 196, .5, .5, 1)]
             + [(f"YOVA_MS_Main_{n}.png", 620 - 150 + 123, 196 - 310 + 668, .5, .5, 1)
                for n in ("Face", "Hair", "Normal_Lip")]
             + [("YOVA_MS_Baby_Cart_Back.png", 181, 256, .5, .5, 1)]
             + [(f"YOVA_MS_Main_Baby_{n}.png", 21 + 69 + 159, 56 + 75 + 333, .5, .5, 1) for n in ("White", "Lens")]
             + [("YOVA_MS_Main_Baby_Ani_1.png", 21 + 229, 56 + 225, .5, .5, 1)]
             + [(f"YOVA_MS_Main_Baby_{n}.png", 21 + 69 + 159, 56 + 75 + 333, .5, .5, 1) for n in ("Face", "Normal_Lip")]
             + [("YOVA_MS_Baby_Cart_Front.png", 181, 256, .5, .5, 1)]
             + [("YOVA_MS_Baby_Cart_Wheel.png", 21 + x, 56 + y, .5, .5, 1) for x, y in ((95, -15), (229, -15))]
             + [("YOVA_MS_Play.png", 412, 516, .5, .5, 1), ("OXA_btn_moregames.png", 76, 62, .5, .5, 1)],
    "level3-momcare-end": MOTHER_MC[:3] + [("MCV_Lips_2.png", *FACE_MC, .5, .5, 1), ("MCV_Hair.png", *FACE_MC, .5, .5, 1),
                                          ("MCV_Baby_with_Hand.png", 317.16, 477.39, .5, .5, 1),
                                          ("MCV_Blanket.png", 379.26, 56.41, .5, .5, 1),
                                          ("MCV_Curtain.png", 385.42 - 600, 628.15, .5, .5, 1),
                                          ("Hand_Indication.png", 126, 525.52, 0, .87, 1)],
}


import preview_babies  # noqa: E402

SCENES.update(preview_babies.SCENES)


def compose(entries, assets):
    sizes = {r["name"]: (r["width"], r["height"]) for rows in build_assets.read_manifest().values()
             for r in rows if r["kind"] == "image"}
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#888"/>']
    for e in entries:
        name, x, y, ax, ay, s = e[:6]
        rot = e[6] if len(e) > 6 else 0
        w, h = sizes[name]
        path = os.path.join(assets, name)
        if not os.path.isfile(path):
            continue
        data = base64.b64encode(open(path, "rb").read()).decode()
        # game: anchor point at (x, y), y up; rotation positive clockwise (as in SVG once flipped)
        sx, sy = x, H - y
        op = ' opacity="0.8"' if name == AREA else ""
        parts.append(f'<g transform="translate({sx:.2f},{sy:.2f}) rotate({rot}) scale({s})"{op}>'
                     f'<image x="{-ax * w:.2f}" y="{-(1 - ay) * h:.2f}" width="{w}" height="{h}" '
                     f'href="data:image/png;base64,{data}"/></g>')
    parts.append("</svg>")
    return "".join(parts)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(build_assets.ROOT, "assets", "gen"))
    ap.add_argument("--out", default=os.path.join(build_assets.ROOT, "build", "contact-sheets"))
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, entries in SCENES.items():
        dest = os.path.join(args.out, f"{name}.png")
        subprocess.run(["rsvg-convert", "-f", "png", "-o", dest], input=compose(entries, args.assets).encode(),
                       check=True)
        print(dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
