/*
 * Runs a five-piece jigsaw: pieces are dragged from a tray onto hidden outlines, and when the last
 * one fits the scene pops itself. Enter_Effect opens the tray and then lets input in through the
 * tag of Drag_Part, the one sprite that shows whichever piece is held. A touch picks Current_Part,
 * a move may hand it to Place_Part, and a release before that flies it back. A tray piece moved to
 * kFar counts as placed, and Placed_Count decides when View_Done closes the scene.
 */
#include "game/levels/mom_care/X_Ray_Jigsaw.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
constexpr int kActive = 1, kInactive = -1;  // tags of Drag_Part

// The first argument is a plain prefix, not a printf format: "XJ_Show_Picture_" with 3 gives
// "XJ_Show_Picture_3.png".
std::string numbered(const char* format, int i) { return format + std::to_string(i) + ".png"; }
}  // namespace

bool X_Ray_Jigsaw::init() {
    return Frame_Init({.family = Touch_Family::B,
                       .hands = &XJ_Hand,
                       .panel = &XJ_stn,
                       .handZ = 3,
                       .panelZ = 5,
                       .layerTag = 1400});
}

void X_Ray_Jigsaw::Build_Content() {
    Log_Count = 1;
    // onTouchBegan indexes Panel_Part with this before a piece has been picked, and the pieces are
    // numbered from 1.
    Current_Part = 1;
    Size win = Director::instance().getWinSize();
    Background = Add_Sprite(this, "XJ_Bg.png", {win.width / 2, win.height / 2});
    Popup = Add_Sprite(this, "XJ_Popup.png", {win.width / 2, win.height / 2});
    Piece_Panel = Add_Sprite(this, "XJ_Panel.png", {win.width / 2 * ScreenFitX(), 100 - IPHONEHEIGHT});
    const Vec2 places[kParts] = {Fit(214.28f, 498.73f), Fit(320.47f, 651.85f), Fit(417.19f, 741.93f),
                                 Fit(520.53f, 783.17f), Fit(556.09f, 607.76f)};
    for (int i = 1; i <= kParts; ++i) {
        Part_Position[i] = places[i - 1];
        Part_Shadow[i] = Add_Sprite(this, numbered("XJ_Shadow_Picture_", i), Part_Position[i]);
        // The outline stays transparent until its piece is held; once the piece is placed, this
        // same sprite shows it.
        Part_Shadow[i]->setOpacity(0);
        Panel_Part[i] = Add_Sprite(this, numbered("XJ_Panel_Picture_", i),
                                   {150 * ScreenFitX() + 115.0f * static_cast<float>(i - 1), 100 * ScreenFitY() - IPHONEHEIGHT});
        Panel_Part[i]->setScale(0);
    }
    Drag_Part = Add_Sprite(this, "CloseNormal.png", kFar, 5);
    Drag_Part->setAnchorPoint({0.5f, 0});
    Drag_Part->setTag(kInactive);
    scheduleOnce([this](float) { Enter_Effect(); }, 0.6f, "xj.Enter_Effect");
}

// Pulses the node: after the delay, each pass grows it to scale + 0.1 and settles it at scale,
// taking twice the duration. Tray piece 3 starts at 0.6 s, peaks at 1.1 after 0.9 s and rests at
// 1.0 after 1.2 s. The guard also keeps a negative count from turning into a huge unsigned one.
void X_Ray_Jigsaw::Scale_Action(float delay, int times, Node* node, float duration, bool sound, float scale) {
    if (!node || times <= 0) return;
    node->runAction(Sequence::create(
        DelayTime::create(delay),
        Repeat::create(Sequence::create(CallFunc::create([sound] {
                                            if (sound) Play_Sound("button_press.mp3");
                                        }),
                                        EaseIn::create(ScaleTo::create(duration, scale + 0.1f), 1.5f),
                                        EaseIn::create(ScaleTo::create(duration, scale), 1.5f)),
                       static_cast<unsigned>(times))));
}

void X_Ray_Jigsaw::Enter_Effect() {
    for (int i = 1; i <= kParts; ++i) Scale_Action(0.2f * static_cast<float>(i), 1, Panel_Part[i], 0.3f, true, 1.0f);
    // The fifth piece settles at 1.0 + 0.6 = 1.6 s, so the hint at 1.7 s and input at 2.0 s both
    // find a finished tray.
    Part_Hint(Random::instance().randomInt(1, kParts), 1.7f);
    Drag_Part->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { Drag_Part->setTag(kActive); })));
}

// The hand from a piece in the tray to its place: at the start, and again after each piece placed
// or let go, so every piece is shown. `prefer` if it is still in the tray, else the first there.
void X_Ray_Jigsaw::Part_Hint(int prefer, float delay) {
    auto inTray = [this](int i) { return i >= 1 && i <= kParts && Panel_Part[i]->getPosition() != kFar; };
    int b = prefer;
    // With pieces 1 and 2 placed and prefer 0, b goes 1, 2, 3 and stops at 3. With all placed it
    // ends at 5, which is not in the tray either, and no hint is shown.
    for (int i = 1; i <= kParts && !inTray(b); ++i) b = i;
    if (!inTray(b)) return;
    XJ_Hand->HideHand();
    XJ_Hand->OneWayMove(Panel_Part[b]->getPosition() + Vec2(0, -50), Part_Position[b], 0, delay, 1.0f, -1);
}

bool X_Ray_Jigsaw::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = Record_Touch(touch);
    if (Panel_Part[Current_Part]->getNumberOfRunningActions() > 0) return true;
    if (Drag_Part->getTag() == kInactive || Drag_Part->getNumberOfRunningActions() > 0) return true;
    // A second finger cannot pick another piece while one is held.
    if (Is_Dragging) return true;
    for (int i = 1; i <= kParts; ++i) {
        Sprite* part = Panel_Part[i];
        if (!part->getBoundingBox().containsPoint(p) || part->getNumberOfRunningActions() > 0 || part->getScaleX() == 0)
            continue;
        XJ_Hand->HideHand();
        Play_Sound("button_press.mp3");
        Current_Part = i;
        // The target blinks dark and light while the piece is held.
        Sprite* shadow = Part_Shadow[i];
        shadow->setOpacity(255);
        shadow->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(0.3f, 50, 50, 50), TintTo::create(0.3f, 255, 255, 255))));
        // Only hidden, not moved: its position is still needed as the way back in onTouchEnded,
        // and Part_Hint still counts it as in the tray.
        part->setVisible(false);
        Drag_Part->setPosition(p);
        Drag_Part->setTexture(numbered("XJ_Show_Picture_", i));
        Is_Dragging = true;
        break;
    }
    return true;
}

void X_Ray_Jigsaw::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    if (!Is_Dragging) return;
    Drag_Part->setPosition(Touch_Point);
    // In place once the piece covers the centre of its own target.
    Rect target = Part_Shadow[Current_Part]->getBoundingBox();
    // Placing happens during the move, without waiting for the release; Place_Part clears
    // Is_Dragging, so the rest of the same gesture does nothing more to the piece.
    if (Drag_Part->getBoundingBox().intersectsRect(Rect(target.midX(), target.midY(), 1, 1))) Place_Part(Current_Part);
}

void X_Ray_Jigsaw::Place_Part(int c) {
    ++Placed_Count;
    Sprite* shadow = Part_Shadow[c];
    // The blink must stop before the colour is reset, or its next step would tint the placed
    // picture again.
    shadow->stopAllActions();
    shadow->setColor(Color3B::white());
    Drag_Part->setPosition(kFar);
    Is_Dragging = false;
    Play_Sound("button_press.mp3");
    shadow->setOpacity(255);
    shadow->setTexture(numbered("XJ_Show_Picture_", c));
    // This marks the piece as placed, so it has to come before Part_Hint, which could otherwise
    // point at it again.
    Panel_Part[c]->setPosition(kFar);
    XJ_Hand->Particle(shadow->getPosition(), 0, false);
    Part_Hint(0, 0.5f);
    // The key carries the piece number, so two pieces placed within 0.2 s each keep their own
    // call.
    scheduleOnce([this](float) { View_Done(); }, 0.2f, "xj.View_Done." + std::to_string(c));
}

void X_Ray_Jigsaw::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    if (Drag_Part->getTag() == kInactive) return;
    if (Is_Dragging) {
        const int c = Current_Part;
        Sprite* shadow = Part_Shadow[c];
        Sprite* part = Panel_Part[c];
        shadow->setOpacity(0);
        // Until this flight ends onTouchBegan refuses new picks; otherwise the final step would
        // send a newly held piece to kFar.
        Drag_Part->runAction(Sequence::create(
            Spawn::create(MoveTo::create(0.3f, part->getPosition()), CallFunc::create([] { Play_Sound("Tool_Exit.mp3"); })),
            CallFunc::create([this, part] {
                part->setVisible(true);
                Drag_Part->setPosition(kFar);
            })));
        shadow->stopAllActions();
        shadow->setColor(Color3B::white());
        Is_Dragging = false;
        Part_Hint(c, 0.5f);
    }
    logf("debug", "Part_Position[%d]=Vec2(POSX*%0.2f, POSY*%0.2f);", Log_Count, Touch_Point.x, Touch_Point.y);
    ++Log_Count;
}

void X_Ray_Jigsaw::View_Done() {
    // If the last two pieces land within 0.2 s, both scheduled calls see the full count; closing_
    // lets only the first through, so the scene is popped once.
    if (Placed_Count != kParts || closing_) return;
    closing_ = true;
    View_Done_Check = true;
    Size win = Director::instance().getWinSize();
    XJ_Hand->Particle({win.width / 2, win.height / 2}, 0, true);
    Piece_Panel->runAction(EaseBackIn::create(MoveBy::create(0.5f, {0, -300})));
    Disable_touch();
    runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([] { Director::instance().popScene(); })));
}
