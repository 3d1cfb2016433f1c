/*
 * Leads the player through six ingredients and a closing slice with a single counter. Offer points
 * out the ingredient to tap; onTouchBegan accepts only that one, shows its layer, which was built
 * hidden, and offers the next, until Top_Slice shows and View_Done ends the popup.
 * Current_Ingredient must match the last Offer, or the hand would point at something that doesn't
 * respond. Ingredient 1 serves twice, and its opacity tells the two turns apart.
 */
#include "game/levels/mom_eating/Mom_Sandwich_Popup.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
constexpr int kLayerTag = 1100;
// Works as a mark, not as an effect: next to the full 255, the eye can't tell 254 apart.
constexpr int kTopSlicePass = 254;  // opacity of the bread on its second turn
constexpr float kInputPauseSeconds = 1.0f;
constexpr float kPopSeconds = 3.0f;

ActionInterval* tapPulse(float seconds) {
    return Sequence::create(EaseIn::create(ScaleTo::create(seconds, 1.1f), 1),
                            EaseIn::create(ScaleTo::create(seconds, 1.0f), 1));
}
}  // namespace

bool Mom_Sandwich_Popup::init() {
    return Frame_Init({.family = Touch_Family::B,
                       .hands = &MSP_Hand,
                       .panel = &MSP_stn,
                       .handZ = 5,
                       .panelZ = 5,
                       .panelFirst = true,
                       .layerTag = kLayerTag});
}

void Mom_Sandwich_Popup::Build_Content() {
    Log_Count = 1;
    Current_Ingredient = 1;
    Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    Add_Sprite(this, "XJ_Bg.png", centre);
    Add_Sprite(this, "CM_Table.png", centre);
    const Vec2 spoons[] = {{304, 78}, {598, 144}, {610, 284}};
    for (int i = 1; i <= 3; ++i) Add_Sprite(this, Numbered("CM_Spoon_%d.png", i), Fit(spoons[i - 1].x, spoons[i - 1].y));

    const Vec2 ingredientAt[kIngredients + 1] = {{},          {114.69f, 316.26f}, {171.01f, 571.49f}, {401.41f, 663.6f},
                                                 {652.29f, 703.9f}, {660.48f, 454.43f}, {130, 60}};
    const Vec2 layerAt[kIngredients + 1] = {{},          {406.53f, 321.06f}, {391.17f, 379.59f}, {358.4f, 287.47f},
                                            {398.34f, 336.41f}, {398.34f, 338.33f}, {435.2f, 332.57f}};
    for (int i = 1; i <= kIngredients; ++i)
        Ingredient[i] = Add_Sprite(this, Numbered("MSP_Thumb_Item_%d.png", i), Fit(ingredientAt[i].x, ingredientAt[i].y));
    Tray = Add_Sprite(this, "MSP_Tray_Empty.png", Fit(425.62f, 300));
    for (int i = 1; i <= kIngredients; ++i) {
        // The bread and the cheese lie under the others.
        int z = (i == 1 || i == 4) ? 0 : 2;
        Tray_Item[i] = Add_Sprite(this, Numbered("MSP_Use_Item_%d.png", i), Fit(layerAt[i].x, layerAt[i].y), z);
        Tray_Item[i]->setVisible(false);
    }
    // Shares z 2 with most of the fillings but is added after them, so it draws on top.
    Top_Slice = Add_Sprite(this, "MSP_Use_Item_1.png", Fit(409.6f, 321.22f), 2);
    Top_Slice->setVisible(false);
    Top_Slice->setRotation(-25);
    Top_Slice->setScale(0.95f);

    Offer(1, 0.2f);
}

void Mom_Sandwich_Popup::Offer(int n, float handDelay) {
    Sprite* item = Ingredient[n];
    item->runAction(RepeatForever::create(tapPulse(0.2f)));
    MSP_Hand->TapEffect(item->getPosition() + Vec2(-25, 25), handDelay, 2, kForever, 200);
}

bool Mom_Sandwich_Popup::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    const int c = Current_Ingredient;
    if (c < 1 || c > kIngredients) return true;
    Sprite* item = Ingredient[c];
    if (!item->getBoundingBox().containsPoint(p) || item->getTag() != -1) return true;

    TAP_SOUND();
    MSP_Hand->HideHand();
    item->setTag(1);
    // Stops the endless pulse from Offer, perhaps halfway. The short pulse that follows ends at
    // 1.0, so the item regains its size from whatever scale it had.
    item->stopAllActions();
    item->runAction(tapPulse(0.1f));
    bool topSlice = c == 1 && item->getOpacity() == kTopSlicePass;
    (topSlice ? Top_Slice : Tray_Item[c])->setVisible(true);
    MSP_Hand->Particle(Tray->getPosition(), 0.1f, false);
    if (c == kIngredients) {
        // The bread comes round again for the top slice.
        Current_Ingredient = 0;
        Ingredient[1]->setTag(-1);
        Ingredient[1]->setOpacity(kTopSlicePass);
    }
    // After ingredient 6 the counter is 0, so Offer(1) points at the bread and the counter goes
    // back to 1. The next tap on the bread shows Top_Slice and takes the other branch.
    if (!Top_Slice->isVisible()) {
        Offer(Current_Ingredient + 1, 0.7f);
        Disable_touch();
        // Touches come back after 1 s, by which time the hand, due at 0.7 s, is on the next
        // ingredient.
        scheduleOnce([this](float) { Enable_touch(); }, kInputPauseSeconds, "msp.Enable_touch");
        Current_Ingredient += 1;
    } else {
        View_Done();
    }
    return true;
}

void Mom_Sandwich_Popup::onTouchMoved(Touch* touch, Event*) { Record_Touch(touch); }

void Mom_Sandwich_Popup::onTouchEnded(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    logf("Mom_Sandwich_Popup", "Plate_Item[%d]->setPosition(Vec2(POSX*%0.2f,POSY*%0.2f))", Log_Count, p.x, p.y);
    ++Log_Count;
}

void Mom_Sandwich_Popup::View_Done() {
    // Touches are not enabled again here, so nothing can be tapped in the 3 s before the pop.
    // View_Done_Check must be set before that pop, because the level reads it in Popup_Return and
    // serves the sandwich only if it is true.
    Disable_touch();
    View_Done_Check = true;
    Size win = Director::instance().getWinSize();
    MSP_Hand->Particle({win.width / 2, IPHONEHEIGHT * 0.5f}, 0.3f, true);
    runAction(Sequence::create(DelayTime::create(kPopSeconds),
                               CallFunc::create([] { Director::instance().popScene(); })));
}
