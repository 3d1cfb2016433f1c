/*
 * Runs the milk mixing as a small state machine kept in the spoon's tag. onTouchBegan starts a
 * drag, or the stir once the spoon stands in the glass; onTouchMoved carries the spoon and calls
 * Spoon_Drop when its tip meets the hint hand; onTouchEnded sends a spoon still held back to
 * Spoon_Home. The hint hand is part of the logic, since its box is the drop target, so it has to
 * stand there during a drag. From Stir on touches do nothing, and timers alone lead to View_Done
 * and the pop.
 */
#include "game/levels/kitchens/Milk_Popup.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
constexpr int kLayerTag = 800;
// Nothing here puts kEmpty on the spoon: the first step rests on a new sprite's tag being -1.
constexpr int kEmpty = -1, kPowder = 1, kInGlass = 2, kStirring = 3;  // spoon steps
const Vec2 kJarTarget(600, 700);
const Vec2 kGlassTarget(325, 420);
constexpr float kStirSeconds = 0.3f;  // one leg of the stir
// Matches the spoon's whole run in Stir: five strokes of 3 x 0.3 s make 4.5 s, and the exit adds
// 0.5 s. Change one and the other has to follow.
constexpr float kDoneAfterStirSeconds = 5.0f;
constexpr float kPopSeconds = 3.0f;
}  // namespace

bool Milk_Popup::init() {
    return Frame_Init({.family = Touch_Family::B,
                       .hands = &MP_Hand,
                       .panel = &MP_stn,
                       .handZ = 5,
                       .panelZ = 5,
                       .panelFirst = true,
                       .layerTag = kLayerTag});
}

void Milk_Popup::Build_Content() {
    Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    Add_Sprite(this, "XJ_Bg.png", centre);
    Add_Sprite(this, "CM_Table.png", centre);
    const Vec2 spoons[] = {{304, 78}, {598, 144}, {610, 284}};
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "CM_Spoon_%d.png", i);
        Add_Sprite(this, name, Fit(spoons[i - 1].x, spoons[i - 1].y));
    }
    Powder_Sprite = Add_Sprite(this, "MP_Powder_Thumb.png", Fit(613, 525));
    Glass_Sprite = Add_Sprite(this, "MP_Glass_Up.png", Fit(354, 290));
    Size gs = Glass_Sprite->getContentSize();
    const Vec2 inGlass(gs.width / 2, gs.height / 2);
    Water_Sprite = Add_Sprite(Glass_Sprite, "MP_Glass_Water.png", inGlass);
    Milk_Bar = ProgressBar::create(Sprite::create("MP_Glass_Milk.png"));
    // The bar grows in height only, from its bottom edge, so the milk rises in the glass.
    Milk_Bar->setMidpoint({1, 0});
    Milk_Bar->setBarChangeRate({0, 1});
    Milk_Bar->setPercentage(0);
    Milk_Bar->setPosition(inGlass);
    Glass_Sprite->addChild(Milk_Bar);
    // Added after the water and the milk, so it is drawn over both; the shadow at z -1 goes behind
    // the glass itself.
    Add_Sprite(Glass_Sprite, "MP_Glass_Back.png", inGlass);
    Add_Sprite(Glass_Sprite, "MP_Glass_Shadow.png", inGlass, -1);
    Spoon_Sprite = Add_Sprite(this, "MP_Spoon_1.png", Fit(143 - 500, 540));

    // Has to be set before the slide-in below, which takes it as its target. Spoon_Hint and a
    // missed drop use it too.
    Spoon_Home = Fit(143, 540);
    Spoon_Sprite->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(1.0f, Spoon_Home)), CallFunc::create([this] {
                                                 Audio::player()->playEffect("Tool_Exit.mp3");
                                                 MP_Hand->HideHand();
                                                 Spoon_Hint();
                                             })));
}

// Aims at the spoon's resting place, not at its current position, so Spoon_Home must be up to date
// before this is called.
void Milk_Popup::Spoon_Hint() { MP_Hand->TapEffect({Spoon_Home.x - 30, Spoon_Home.y}, 0.2f, 1.5f, kForever, 200); }

Rect Milk_Popup::Spoon_Tip() const {
    Rect box = Spoon_Sprite->getBoundingBox();
    return {box.minX(), box.minY(), 50, 90};
}

bool Milk_Popup::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    // A spoon with an action running cannot be grabbed: the slide-in, the dip or the way home
    // would pull it against the finger. The touch is still claimed with true.
    if (Touch_Off || Spoon_Sprite->getNumberOfRunningActions() > 0) return true;
    if (!Spoon_Sprite->getBoundingBox().containsPoint(p) || Is_Dragging) return true;
    TAP_SOUND();
    MP_Hand->HideHand();
    Is_Dragging = true;
    // The hand stands on the drop target of this step; its box is the target.
    int step = Spoon_Sprite->getTag();
    if (step == kEmpty) MP_Hand->TapEffect(kJarTarget, 0, 2, kForever, -90);
    if (step == kPowder) MP_Hand->TapEffect(kGlassTarget, 0, 2, kForever, -90);
    if (step == kInGlass) Stir();
    return true;
}

void Milk_Popup::Stir() {
    // Set at once, so that lifting the finger that tapped does not reach the code in onTouchEnded.
    Touch_Off = true;
    Is_Dragging = false;  // the spoon stirs by itself: no finger holds it
    Spoon_Sprite->setTag(kStirring);
    // The milk rises while the water fades, both in 3 s, so the change is complete before the 4.5
    // s of stirring end.
    Milk_Bar->runAction(ProgressTo::create(3.0f, 100));
    Water_Sprite->runAction(FadeOut::create(3.0f));
    Stir_Sound_Id = Audio::player()->playEffect("Stair_in_Glass.mp3", true);
    // The legs add up to zero (-60 + 120 - 60), so the spoon does not drift however often the
    // stroke repeats.
    auto stroke = Sequence::create(MoveBy::create(kStirSeconds, {-60, 0}), MoveBy::create(kStirSeconds, {120, 0}),
                                   MoveBy::create(kStirSeconds, {-60, 0}));
    Spoon_Sprite->runAction(Sequence::create(Repeat::create(stroke, 5), CallFunc::create([this] {
                                                 Audio::player()->stopEffect(Stir_Sound_Id);
                                                 Spoon_Sprite->setTexture("MP_Spoon_1.png");
                                                 MP_Hand->Particle(Glass_Sprite->getPosition(), 0, false);
                                             }),
                                             EaseIn::create(MoveBy::create(0.5f, {500, 0}), 1)));
    scheduleOnce([this](float) { View_Done(); }, kDoneAfterStirSeconds, "mp.View_Done");
}

void Milk_Popup::onTouchMoved(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (Touch_Off || !Is_Dragging) return;
    Spoon_Sprite->setPosition(p);
    if (!Spoon_Tip().intersectsRect(Box_In_Layer(MP_Hand->hand()))) return;
    // The tag decides the drop, and the hand stands only at that step's target. An empty spoon
    // carried over the glass finds no hand there and cannot skip the jar.
    int step = Spoon_Sprite->getTag();
    if (step == kEmpty)
        Spoon_Drop(kPowder, {614, 712}, 50, "MP_Spoon_2.png", Powder_Sprite->getPosition());
    else if (step == kPowder)
        Spoon_Drop(kInGlass, kGlassTarget, -10, "MP_Spoon_3.png", Glass_Sprite->getPosition());
}

// The drag ends first, so the rest of the same touch neither moves the spoon nor sends it home.
// The new home is stored before the dip, because the hint at the end reads it. The two tilts
// cancel out, and the image changes between them, at the deepest point.
void Milk_Popup::Spoon_Drop(int step, Vec2 home, float tilt, const char* image, Vec2 sparkleAt) {
    Is_Dragging = false;
    MP_Hand->HideHand();
    Spoon_Sprite->setTag(step);
    Spoon_Home = home;
    Spoon_Sprite->setPosition(home);
    Audio::player()->playEffect("Spoon_Sugar_Sfx.mp3");
    // Copied because the callback runs 0.2 s after this method has returned.
    std::string texture = image;
    Spoon_Sprite->runAction(Sequence::create(RotateBy3D::create(0.2f, tilt, 0),
                                             CallFunc::create([this, texture] { Spoon_Sprite->setTexture(texture); }),
                                             RotateBy3D::create(0.2f, -tilt, 0), CallFunc::create([this, sparkleAt] {
                                                 MP_Hand->Particle(sparkleAt, 0, false);
                                                 MP_Hand->HideHand();
                                                 Spoon_Hint();
                                             })));
}

void Milk_Popup::onTouchEnded(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (Touch_Off) return;
    // Only a spoon that missed its target is still held here. It keeps its tag and image, so a
    // full spoon goes back to its place at the jar, not to the start.
    if (Is_Dragging) {
        Audio::player()->playEffect("Tool_Exit.mp3");
        Spoon_Sprite->runAction(Sequence::create(EaseIn::create(MoveTo::create(1.0f, Spoon_Home), 1), CallFunc::create([this] {
                                                     if (Spoon_Sprite->getTag() == kInGlass) return;
                                                     MP_Hand->HideHand();
                                                     Spoon_Hint();
                                                 })));
        Is_Dragging = false;
    }
    logf("Milk_Popup", "X=%0.2f,Y=%0.2f", p.x, p.y);
}

// Raises the flag at once but pops only kPopSeconds later, so the popup closes about 5 + 3 = 8 s
// after the stirring tap.
void Milk_Popup::View_Done() {
    Touch_Off = true;
    View_Done_Check = true;
    Size win = Director::instance().getWinSize();
    MP_Hand->Particle({win.width / 2, IPHONEHEIGHT * 0.5f}, 0.3f, true);
    runAction(Sequence::create(DelayTime::create(kPopSeconds),
                               CallFunc::create([] { Director::instance().popScene(); })));
}
