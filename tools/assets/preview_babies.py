"""Scene composites for the baby levels and the kitchens (bath, baby care, baby eat, milk popup,
apple juice, cornflakes and jam sandwich kitchens), in the entry format of scene_preview.py:
(image, x, y, anchor_x, anchor_y, scale[, rotation_deg]) in game points."""

AREA = "CloseNormal.png"
HAND = "Hand_Indication.png"

SOAP = [(285.7, 455.39), (361.47, 476.5), (280.58, 426.6), (284.67, 397.82), (301.06, 374.79), (322.56, 374.79),
        (347.14, 386.3), (367.62, 393.98), (367.62, 422.76), (367.62, 451.55), (325.63, 356.56), (338.94, 353.68),
        (366.59, 346), (397.31, 349.84), (421.89, 362.31), (393.22, 386.3), (427.01, 384.38), (444.42, 380.55),
        (456.7, 401.66), (463.87, 427.56), (453.63, 449.63), (430.08, 463.06), (399.36, 464.02), (314.37, 464.98),
        (343.04, 465.94), (384, 480.34), (283.65, 479.38), (306.18, 502.4), (321.54, 492.81), (346.11, 497.61),
        (371.71, 504.32), (404.48, 497.61), (423.94, 492.81), (451.58, 479.38), (443.39, 503.36)]
SHAMPOO = [(294.91, 531.19), (319.49, 547.5), (338.94, 589.72), (337.92, 574.37), (366.59, 571.49), (346.11, 553.26),
           (362.5, 546.54), (385.02, 553.26), (375.81, 571.49), (397.31, 551.34), (417.79, 543.66), (424.96, 536.95),
           (327.68, 531.19), (358.4, 530.23), (387.07, 527.35)]

# the tub's local space is the layer's (Tub_Back is 772x558 at (385.7, 279))
TUB_BACK = [("BV_Bg.png", 384, 512, .5, .5, 1), ("BV_Tub_Back.png", 385.713, 278.998, .5, .5, 1),
            ("BV_Tub_Back_Water.png", 368, 247, .5, .5, 1),
            ("BV_Water_Toy_1.png", 175.15, 366.8, .5, .5, 1), ("BV_Water_Toy_3.png", 545.84, 366.8, .5, .5, 1)]
BATH_BABY = [("BV_Ch_Eyeback.png", 370, 320, .5, .5, 1), ("BV_Ch_Eyeball.png", 370, 320, .5, .5, 1),
             ("BV_Character_Body_1.png", 370, 330, .5, .5, 1), ("BV_Character_Face.png", 370, 320, .5, .5, 1),
             ("EV_Character_Lips_Exp_1.png", 370, 320, .5, .5, 1)]
TUB_FRONT = [("BV_Tub_Front_Water.png", 368, 247, .5, .5, 1), ("BV_Water_Toy_2.png", 367.66, 356.24, .5, .5, 1),
             ("BV_Tub_Front.png", 385.713, 278.998, .5, .5, 1), ("BV_Tub_Tap.png", 102.4, 391.1, .5, .5, 1),
             ("BV_Tub_Tap_Switch.png", 43.01, 319.14, .5, .5, 1)]
BATH_THUMBS = [(f"BV_Thumb_{k}.png", 90 + 150 * (k - 1), 100, .5, .5, 1) for k in range(1, 6)]

SCENES = {
    # toys in, soap and shampoo everywhere, the shower held rinsing the head, the tick flying
    "level4-bath": TUB_BACK + BATH_BABY
    + [("BV_Soap_Bubble.png", x, y, .5, .5, 1) for x, y in SOAP]
    + [("BV_Shampoo_Bubble.png", x, y, .5, .5, 1) for x, y in SHAMPOO]
    + TUB_FRONT + BATH_THUMBS
    + [("BV_Use_4.png", 420, 380, .2, .8, 1), ("MCV_Progress_Back.png", 700, 500, .5, .5, 1),
       ("MCV_Progress_Front.png", 700, 500, .5, .5, 1)],
    # the hints and the pouring poses: bottle over the tummy, shampoo over the head, foam cap,
    # drops, the bubble game, the toy panel
    "level4-bath-2": TUB_BACK + BATH_BABY
    + [("BV_Water_Drop.png", x, y, .5, .5, 1) for x, y in SOAP[::2]]
    + [("BV_Shampoo_Spread.png", 375.81, 590.13, .5, .5, 1)]
    + TUB_FRONT
    + [("BV_Use_1.png", 409.6, 441, .5, .5, 1, -90), ("BV_Bubble_Bottle_Drop.png", 338.9, 400, .5, .5, 1),
       ("BV_Use_2_1.png", 435.73, 675, .5, .5, 1, -80), ("BV_Shampoo_Drop.png", 373.83, 640, .5, .5, 1),
       (HAND, 396.29, 381.51, 0, .87, 1.5, 200), (HAND, 85, 327, 0, .87, 1.5, 40),
       ("BV_Bubble.png", 200, 700, .5, .5, 1), ("BV_Bubble.png", 560, 820, .5, .5, 2),
       ("BV_Panel.png", 384, 100, .5, .5, 1)]
    + [(f"BV_Toy_Shadow_{k}.png", x, 95, .5, .5, 1.2) for k, x in ((1, 164), (2, 384), (3, 604))]
    + [("BV_Rub_Hand.png", 445.8, 585.13, .5, .5, 1), ("BV_Use_5.png", 600, 300, .5, .5, 1)],
}

CARE_BABY = [("BCV_BG.png", 384, 512, .5, .5, 1), ("BCV_C_White.png", 384, 636, .5, .5, 1),
             ("BCV_C_Lens.png", 384, 631, .5, .5, 1), ("BCV_C_Body_Empty.png", 384, 512, .5, .5, 1),
             ("BCV_C_Face.png", 384, 512, .5, .5, 1), ("BCV_C_Normal_Lip.png", 384, 512, .5, .5, 1),
             ("BVC_C_Flower.png", 384, 349, .5, .5, 1)]
INJURIES = [(300, 474), (416, 495), (374, 442), (493, 303)]
CREAMS = [(311, 482), (426, 503), (379, 451), (505, 309)]
POWDER = [(312, 476), (428, 488), (329, 399), (427, 400), (372, 449)]

SCENES.update({
    # task 0 and 1: used diaper on, bin, powder spots, the powder bottle sprinkling spot 1
    "level5-babycare": CARE_BABY
    + [("BCV_DustBeenBack.png", 34, 330, .5, .5, 1), ("BCV_Char_Dyper.png", 34 - 91 + 91, 330 - 100 + 142, .5, .5, 1, -40), ("BCV_Char_Dyper.png", 384, 363, .5, .5, 1),
       ("BCV_DustBeen.png", 34, 330, .5, .5, 1)]
    + [("BCV_Powder.png", x, y, .5, .5, 1) for x, y in POWDER]
    + [("BCV_UseTool_1.png", 312 + 70, 476 - 30, .5, 0, 1), (AREA, 312, 476, .5, .5, 1)]
    + [(f"BCV_PanalTool_{k}.png", 150 * k, 100, .5, .5, 1) for k in range(1, 5)]
    + [(HAND, 384, 363, 0, .87, 1)],
    # task 3 to 6: new diaper, injuries creamed, the tube at injury 2, oil, pacifier, headphones
    "level5-babycare-2": CARE_BABY
    + [("BCV_Char_DyperNew.png", 384, 363, .5, .5, 1)]
    + [("BCV_Skin_Injury.png", x, y, .5, .5, 1) for x, y in INJURIES]
    + [("BCV_Skin_InjuryCream.png", x, y, 1, 1, 1) for x, y in CREAMS[:2]]
    + [("MCV_Injection_Hint.png", x, y, .5, .5, 1) for x, y in INJURIES[2:]]
    + [("BCV_UseTool_3.png", 374 + 60, 442 - 40, .5, 0, 1), (AREA, 374, 442, .5, .5, 1),
       ("BCV_BodyOil.png", 385, 436, .5, .5, 1), ("BCV_OilDrop.png", 385, 480, .5, .5, 1),
       ("BCV_UseTool_4_1.png", 508, 435, .5, 0, 1, -40),
       ("BCV_Char_Use_2.png", 384, 562, .5, .5, 1), ("BCV_UseTool_6.png", 384, 711, .5, .5, 1),
       (AREA, 390, 577, .5, .5, 1)]
    + [(f"BCV_PanalTool_{k}.png", 250 * (k - 4), 100, .5, .5, 1) for k in (5, 6)],
    # the two popups over the baby
    "level5-babycare-popups": CARE_BABY
    + [("Common_Tranferent.png", 384, 512, .5, .5, 1)]
    + [(f"BVC_DyperRaw_Part_{k}.png", 384, 512, .5, .5, 1) for k in (1, 2, 3)]
    + [("BVC_Dyper_Make_1.png", 383, 585, .5, .5, 1)]
    + [(AREA, x, y, .5, .5, 2) for x, y in ((380, 409), (155, 632), (610, 631))]
    + [(f"BCV_Panal_Specifier_{k}.png", x, y, .5, .5, 1) for k, (x, y) in
       enumerate(((248, 620), (548, 620), (248, 342), (548, 342)), start=1)],
})

EAT_BABY = CARE_BABY[:-1] + [("BCV_Char_DyperNew.png", 384, 363, .5, .5, 1)]
MILK_GLASS = [("MP_Glass_Shadow.png", 354, 290, .5, .5, 1), ("MP_Glass_Up.png", 354, 290, .5, .5, 1),
              ("MP_Glass_Water.png", 354, 290, .5, .5, 1), ("MP_Glass_Back.png", 354, 290, .5, .5, 1)]
SCENES.update({
    # the wish, the panel, foods on the table; a cookie at the mouth, the spoon on its way
    "level6-babyeat": EAT_BABY
    + [("BEV_ThinkPopup_2.png", 503, 680, 0, 0, 1), ("MEV_Plate_Use.png", 671.74, 270, .5, .5, 1)]
    + [("BEV_Cookie_1.png", 671.74 - 110 + x, 270 - 45 + y, .5, .5, 1) for x, y in ((87, 67), (57, 116), (127, 105))]
    + [("BEV_Cornflakes_Bowl_Use.png", 92, 331, .5, .5, 1), ("MP_Spoon_3.png", 85, 466, .5, .5, .8),
       ("BEV_Use_Glass_1.png", 701, 471, .5, .5, 1), ("BEV_Use_Glass_AppleJuice.png", 701, 471, .5, .5, 1),
       ("MEV_Straw.png", 701, 471 + 45, .5, .5, 1), ("BEV_Use_Glass_2.png", 701, 471, .5, .5, 1),
       ("BEV_Cookie_2.png", 385, 535, .5, 0, 1), (AREA, 390, 577, .5, .5, 1)]
    + [(f"BEV_PanalTool_{k}.png", x, 85, .5, .5, 1) for k, x in enumerate((77, 228, 383, 535, 684), start=1)],
    # drinking the juice, the spoon at the mouth, the sandwich bitten
    "level6-babyeat-2": EAT_BABY[:5] + [("BCV_C_Drink_Lip.png", 384, 512, .5, .5, 1), EAT_BABY[-1]]
    + [("BEV_Use_Glass_1.png", 377, 471, .5, .5, 1), ("BEV_Use_Glass_AppleJuice.png", 377, 471, .5, .5, 1),
       ("MEV_Straw.png", 377, 471 + 45, .5, .5, 1), ("BEV_Use_Glass_2.png", 377, 471, .5, .5, 1),
       ("BEV_CornBowl_Spoon_2.png", 446, 654, .5, .7, 1, 30), ("BEV_Bread_4.png", 600, 300, .5, 0, 1),
       ("BEV_ThinkPopup_5.png", 503, 680, 0, 0, 1), (AREA, 390, 577, .5, .5, 1)],
    # the milk popup: tin, glass, the spoon in each state, the hand at the drop points
    "popup-milk": [("XJ_Bg.png", 384, 512, .5, .5, 1), ("CM_Table.png", 384, 512, .5, .5, 1),
                   ("CM_Spoon_1.png", 304, 78, .5, .5, 1), ("CM_Spoon_2.png", 598, 144, .5, .5, 1),
                   ("CM_Spoon_3.png", 610, 284, .5, .5, 1), ("MP_Powder_Thumb.png", 613, 525, .5, .5, 1)]
    + MILK_GLASS[:3] + [("MP_Glass_Milk.png", 354, 290, .5, .5, 1)] + MILK_GLASS[3:]
    + [("MP_Spoon_3.png", 325, 420, .5, .5, 1), ("MP_Spoon_2.png", 614, 712, .5, .5, 1),
       ("MP_Spoon_1.png", 143, 540, .5, .5, 1), (HAND, 113, 540, 0, .87, 1.5, 200),
       (HAND, 600, 700, 0, .87, 2, -90)],
})

KITCHEN = [("BEV_PopUp_BG.png", 384, 512, .5, .5, 1), ("CM_Table.png", 384, 512, .5, .5, 1),
           ("CM_Spoon_1.png", 383, 81, .5, .5, 1), ("CM_Spoon_2.png", 611, 98, .5, .5, 1),
           ("CM_Spoon_3.png", 630, 250, .5, .5, 1)]
MIXER = (652 - 148, 639 - 123)   # the base's lower left: its children are placed from there
GLASS_AJ = [(f"BEV_AJ_Glass_{n}.png", 414, 297, .5, .5, 1) for n in ("1", "3", "Juice_Big", "2")]


def _m(name, x, y, ax=.5, ay=.5):
    return (name, MIXER[0] + x, MIXER[1] + y, ax, ay, 1)


SCENES.update({
    # apple juice: the three tools on the worktop, milk in the jar, the apples falling in, the cap
    "popup-applejuice": KITCHEN + GLASS_AJ
    + [("BEV_AJ_Mixer_Base.png", 652, 639, .5, .5, 1), _m("BEV_AJ_Mixer_On.png", 115, 49),
       _m("BEV_AJ_Mixer_Back_Part.png", 112, 233), _m("BEV_AJ_MIlk.png", 102, 248),
       _m("BEV_AJ_Ani_Apple_1.png", 102, 268), _m("BEV_AJ_Mixer_Front_Part.png", 112, 233),
       _m("BEV_AJ_Mixer_Cap.png", 109, 279),
       ("BEC_AJ_Tool_1.png", 320, 609, .5, .5, 1), ("BEC_AJ_Tool_2.png", 150, 589, .5, .5, 1),
       ("BEC_AJ_Tool_3.png", 242, 420, .5, .5, 1), (AREA, 617, 805, .5, .5, 2),
       ("BEC_AJ_UseTool_3.png", 613, 723, .5, 0, 1), (HAND, 637, 565, 0, .87, 1.2),
       (HAND, 320, 609, 0, .87, 1.2)],
    # pouring: milk carton tipped at the jar, the mixed juice, the full jar tipped over the glass
    "popup-applejuice-2": KITCHEN + GLASS_AJ
    + [("BEV_AJ_Mixer_Base.png", 652, 639, .5, .5, 1), _m("BEV_AJ_Mixer_Off.png", 115, 49),
       _m("BEV_AJ_Mixer_Back_Part.png", 112, 233), _m("BEV_AJ_Ani_Juice_Animation_3.png", 102, 248),
       _m("BEV_AJ_Mixer_Front_Part.png", 112, 233),
       ("BEC_AJ_UseTool_1.png", 376, 914, .5, 0, 1, 80), ("BEV_AJ_Mixer_Filled.png", 535, 499, .5, 0, 1, -60),
       ("BEC_AJ_UseTool_2.png", 200, 700, .5, 0, 1, 40)],
    # cornflakes: carton and box on the worktop, milk and flakes in the bowl, the box pouring
    "popup-cornflakes": KITCHEN
    + [("BEV_CM_Empty_Milk_Bowl.png", 398, 344, .5, .5, 1), ("BEV_CM_Milk_Liquid.png", 398, 437, .5, .5, 1),
       ("BEV_CM_Cornflakes_Fill.png", 398, 437, .5, .5, 1), ("BEC_CM_Tool_1.png", 518, 624, .5, .5, 1),
       ("BEC_CM_Tool_2.png", 635, 630, .5, .5, 1), (AREA, 370, 421, .5, .5, 2),
       ("BEC_CM_UseTool_2.png", 546, 560, .5, 0, 1, -40), ("BEC_CM_UseTool_1.png", 200, 560, .5, 0, 1, -80)],
    # jam sandwich: plate, bread with jam and bananas, the jar, spoon, buttons, tray with slices
    "popup-jamsandwich": KITCHEN
    + [("CM_Table_Plate.png", 415, 326, .5, .5, 1), ("BEC_Plate_Bread.png", 391, 353, .5, .5, 1),
       ("BEC_Plate_Jam.png", 382, 360, .5, .5, 1)]
    + [("BEC_Panal_Banana_1.png", 384, 362, .5, .5, 1), ("BEC_Panal_Banana_2.png", 428, 414, .5, .5, 1),
       ("BEC_Banana_Shadow_3.png", 346, 314, .5, .5, 1)]
    + [("BEC_Thumb_1.png", 103, 341, .5, .5, 1), ("BEC_Thumb_2.png", 606, 628, .5, .5, 1),
       ("BEC_Thumb_3.png", 214, 592, .5, .5, 1), ("BEC_Jam_Spoon_1.png", 653, 534, .5, .5, 1),
       (AREA, 592, 662, .5, .5, 2), ("BEC_Jam_Spoon_2.png", 432, 710, .7, .7, 1), (AREA, 382, 560, .5, .5, 1),
       ("BEV_Banana_Panal.png", 389, 111, .5, .5, 1)]
    + [(f"BEC_Panal_Banana_{k}.png", x, y, .5, .5, 1) for k, (x, y) in
       enumerate(((227, 105), (390, 106), (469, 104), (308, 106), (544, 108)), start=1) if k > 2],
})
