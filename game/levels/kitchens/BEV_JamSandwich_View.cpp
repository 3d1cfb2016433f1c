/*
 * Lays out the sandwich scene, slides the banana tray in and out and points the hand at the next
 * thing to touch. Build_Content resets the step, creates the sprites in drawing order and ends
 * with the first hint. Tool_Indication reads the sprites' current positions and visibility, so a
 * hint must be asked for after the sprites have changed, not before.
 */
#include "game/levels/kitchens/BEV_JamSandwich_View.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/kitchens/Baby_Eat_Common.h"

using namespace eng;
using namespace baby_eat;

namespace {
// Not scaled to the screen: the layout subtracts it and the tray's move adds it back, so the two
// cancel. With a vertical fit of 1 the tray starts at 111 - 500 = -389 and comes to rest at 111.
constexpr float kBelowScreen = 500;
constexpr float kPanelSeconds = 0.5f;
}  // namespace

bool BEV_JamSandwich_View::init() {
    return Frame_Init({.family = Touch_Family::A,
                       .hands = &hnd_JamSandwich,
                       .panel = &stn_JamSandwich,
                       .handZ = 5,
                       .panelZ = 10,
                       .layerTag = 600});
}

void BEV_JamSandwich_View::Build_Content() {
    Tool_Step = kBreadStep;
    Rub_Active = false;
    Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    for (const char* image : {"BEV_PopUp_BG.png", "CM_Table.png"}) {
        Sprite* s = Add_Sprite(this, image, centre);
        s->setScale(ScreenFitX(), ScreenFitY());
    }
    const Vec2 decorAt[3] = {{383, 81}, {611, 98}, {630, 250}};
    for (int i = 0; i < 3; ++i) Add_Fitted(this, Numbered("CM_Spoon_%d.png", i + 1), decorAt[i]);
    Create_PlateItem();

    const Vec2 thumbAt[4] = {{}, {103, 341}, {606, 628}, {214, 592}};
    for (int k = 1; k <= 3; ++k) {
        Thumb_Item[k] = Add_Fitted(this, Numbered("BEC_Thumb_%d.png", k), thumbAt[k]);
        Thumb_Item[k]->setTag(0);
    }
    Jam_Spoon = Add_Fitted(this, "BEC_Jam_Spoon_1.png", {653, 534});
    Jam_Spoon->setTag(1);
    Spoon_Tip = Add_Sprite(this, "CloseNormal.png", kFar, -10);
    Spoon_Tip->setScale(ScreenFitX(), ScreenFitY());
    Spoon_Tip->setVisible(false);
    Jar_Area = Add_Fitted(this, "CloseNormal.png", {592, 662}, -10);
    Jar_Area->setScale(2 * ScreenFitX(), 2 * ScreenFitY());
    Jar_Area->setVisible(false);

    // The tray and its slices wait below the screen.
    auto below = [](float x, float y) { return Vec2(x * ScreenFitX(), y * ScreenFitY() - kBelowScreen); };
    Banana_Panel = Add_Sprite(this, "BEV_Banana_Panal.png", below(389, 111));
    Banana_Panel->setScale(ScreenFitX(), ScreenFitY());
    // Numbered out of screen order: from left to right the slices are 1, 4, 2, 3, 5. The hint goes
    // by number, so after slice 1 it jumps over slice 4 to slice 2.
    const Vec2 pieceAt[6] = {{}, {227, 105}, {390, 106}, {469, 104}, {308, 106}, {544, 108}};
    for (int d = 1; d <= kSlices; ++d) {
        Banana_Piece[d] = Add_Sprite(this, Numbered("BEC_Panal_Banana_%d.png", d), below(pieceAt[d].x, pieceAt[d].y));
        Banana_Piece[d]->setScale(ScreenFitX(), ScreenFitY());
    }
    Drag_Item = Add_Empty(this, kFar, 5);
    Drag_Item->setAnchorPoint({0.5f, 0});

    Tool_Indication(Tool_Step);
}

// The order of creation is the stacking order: plate, bottom slice, jam, banana slots, top slice.
// A slot created after Top_Bread would show its banana on top of the closed sandwich.
void BEV_JamSandwich_View::Create_PlateItem() {
    Add_Fitted(this, "CM_Table_Plate.png", {415, 326});
    Bottom_Bread = Add_Fitted(this, "BEC_Plate_Bread.png", {391, 353});
    Bottom_Bread->setVisible(false);
    Jam_Spread = Add_Fitted(this, "BEC_Plate_Jam.png", {382, 360});
    Jam_Spread->setScale(0.2f * ScreenFitX(), 0.2f * ScreenFitY());
    Jam_Spread->setVisible(false);
    Jam_Spread->setTag(2);
    const Vec2 slotAt[6] = {{}, {384, 362}, {428, 414}, {346, 314}, {347, 416}, {426, 311}};
    for (int d = 1; d <= kSlices; ++d) {
        Banana_Slot[d] = Add_Empty(this, Fit(slotAt[d].x, slotAt[d].y));
        Banana_Slot[d]->setScale(ScreenFitX(), ScreenFitY());
    }
    Banana_Slot[1]->setTag(0);
    Top_Bread = Add_Fitted(this, "BEC_Plate_Bread.png", {391, 353});
    // Same image and place as the bottom slice; without the turn it would cover that slice
    // exactly.
    Top_Bread->setRotation(-20);
    Top_Bread->setVisible(false);
}

// Takes hint codes, not only Tool_Step values: 10 is the sweep across the bread and 11 the slices,
// so passing kDoneStep, also 10, would show the sweep. A value without a case, such as
// kBananaButtonStep, just hides the hand.
void BEV_JamSandwich_View::Tool_Indication(int type) {
    Hand_Indication* hand = Hand();
    hand->HideHand();
    switch (type) {
        case kBreadStep: hand->TapEffect(Thumb_Item[1]->getPosition(), 0.2f, 1.2f, kForever, 0); break;
        case kSpoonStep: hand->TapEffect(Jam_Spoon->getPosition(), 0.2f, 1.2f, kForever, -90); break;
        case 10: hand->OneWayMove(Fit(301, 365), Fit(467, 367), 0, 0.1f, 1.0f, kForever); break;
        case 11:
        case kSlicesStep:
            // The next slice still in the tray (after a slice placed or let go, too).
            for (int d = 1; d <= kSlices; ++d) {
                // A hidden slice counts as taken. With 1 and 2 hidden the hand goes to 3; with all
                // five hidden it stays away.
                if (!Banana_Piece[d]->isVisible()) continue;
                hand->TapEffect(Banana_Piece[d]->getPosition(), 0.2f, 1.2f, kForever, 0);
                break;
            }
            break;
        default: break;
    }
}

void BEV_JamSandwich_View::Banana_PanalCome() {
    Play_Sound("Tool_Exit.mp3");
    // The hint waits for the tray because it reads a slice's position, which is still below the
    // screen when the move starts.
    Banana_Panel->runAction(Sequence::create(MoveBy::create(kPanelSeconds, {0, kBelowScreen}),
                                             CallFunc::create([this] { Tool_Indication(11); })));
    for (int d = 1; d <= kSlices; ++d) Banana_Piece[d]->runAction(MoveBy::create(kPanelSeconds, {0, kBelowScreen}));
}

// Both tray moves are relative, so they must alternate: two arrivals in a row would leave the tray
// 500 too high.
void BEV_JamSandwich_View::Banana_PanalOut() {
    Play_Sound("Tool_Exit.mp3");
    Banana_Panel->runAction(MoveBy::create(kPanelSeconds, {0, -kBelowScreen}));
    for (int d = 1; d <= kSlices; ++d) Banana_Piece[d]->runAction(MoveBy::create(kPanelSeconds, {0, -kBelowScreen}));
}

// The flag goes up before the pop, so it is already set when the scene below resumes.
void BEV_JamSandwich_View::Pop_JamView() {
    View_Done_Check = true;
    Director::instance().popScene();
}
