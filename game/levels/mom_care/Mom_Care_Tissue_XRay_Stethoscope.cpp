// Mom care tools I: the tissue wipes two dusts off, the x-ray viewer shows the skeleton and opens the
// jigsaw, the stethoscope listens to the heart.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/levels/mom_care/Mom_Care_View.h"
#include "game/levels/mom_care/X_Ray_Jigsaw.h"

using namespace eng;

namespace {
constexpr int kDustStep = 3;                // 85 rubs take a dust from 255 to 0
// 170 x 0.588 is 99.96, just short of full, so the end is judged by the dusts' opacity and not by
// the bar.
constexpr float kDustPercent = 0.588f;      // 170 rubs fill the bar
constexpr float kRubSoundSeconds = 0.79f;   // the rub sound at most this often
constexpr float kWaitingViewerY = 1150, kViewerStartY = 1300;
constexpr float kLowFingerY = 135;          // below this the viewer only moves sideways
}  // namespace

void Mom_Care_View::Tissue_Move() {
    Rect tool = Drag_Tool->getBoundingBox();
    // A small box around the middle of the tissue: with the centre at (400, 300) it covers x 380
    // to 400 and y 280 to 310.
    Rect rub(tool.midX() - 20, tool.midY() - 20, 20, 30);
    int k = 0;
    // One call wipes one dust, the lower number first if both are touched. A dust already at 0 is
    // passed over, so it cannot fill the bar any further.
    for (int d = 1; d <= 2 && k == 0; ++d)
        if (rub.intersectsRect(Box_In_Layer(Dust[d])) && Dust[d]->getOpacity() != 0) k = d;
    if (k == 0) return;
    // The hidden button doubles as the rub sound's timer.
    if (Thumb[kTissue]->getNumberOfRunningActions() == 0) {
        Play_Once("MP_towelRub.mp3");
        Thumb[kTissue]->runAction(DelayTime::create(kRubSoundSeconds));
    }
    MCV_Hand[k]->HideArrow1();
    // Subtracted as int and held at 0: an opacity of 2 would give -1, which as uint8_t is 255, a
    // dust back at full strength.
    Dust[k]->setOpacity(static_cast<uint8_t>(std::max(0, Dust[k]->getOpacity() - kDustStep)));
    Progress_Bar->setPercentage(Progress_Bar->getPercentage() + kDustPercent);
    Tissue_Done(k);
}

// Called after each rub that hits. The first part finishes the dust just rubbed, the second goes
// on only when both are gone: with dust 1 at 0 and dust 2 still at 255 it sparkles and returns.
void Mom_Care_View::Tissue_Done(int k) {
    if (k < 1 || k > 2) return;
    if (Dust[k]->getOpacity() <= 2) {
        Dust[k]->setOpacity(0);
        MCV_Hand[5]->Particle(Dust[k]->getPosition(), 0, false);
        Sign_Point = Dust[k]->getPosition();
    }
    if (Dust[1]->getOpacity() != 0 || Dust[2]->getOpacity() != 0) return;
    Progress_In_Out(2);
    Thumb[kTissue]->setVisible(true);
    Blank_Slot->setVisible(false);
    Play_Once("Tool_Exit.mp3");
    Drag_Tool->runAction(EaseBackIn::create(MoveBy::create(1.0f, {1300, 0})));
    Tool_Complete();
}

namespace {
// From above the top edge down to where the viewer waits.
FiniteTimeAction* viewerArrives() {
    // Builds a new action on each call, because one action can drive only one node and the tool
    // and the stencil both need it. Place makes the start the same wherever the node was left.
    float x = Director::instance().getWinSize().width / 2;
    return Sequence::create(Place::create({x, kViewerStartY}),
                            EaseBackOut::create(MoveTo::create(0.5f, {x, kWaitingViewerY})));
}
}  // namespace

// The x-ray goes through stages: this method parks the viewer at the top, X_Ray_Grab turns the
// glass on, X_Ray_Move opens the jigsaw and X_Ray_Return_Step puts everything away. X_Ray_Release
// undoes a grab and leaves the viewer waiting at the top. The tag of Xray_Body records picked and
// done.
void Mom_Care_View::X_Ray_Pick() {
    Xray_Body->setTag(kXrayPicked);
    Is_Dragging = false;  // not held until it is grabbed at the top
    Drag_Tool->setAnchorPoint({0.5f, 0.5f});
    Drag_Tool->runAction(viewerArrives());
    Xray_Stencil->runAction(viewerArrives());
    Xray_Frame->setVisible(true);
    Xray_Stencil->setVisible(false);  // the mother drawn whole
    Tool_Indication(kXray);
}

void Mom_Care_View::X_Ray_Grab() {
    Xray_Body->setVisible(true);
    MCV_Hand[5]->HideHand();
    Tool_Pick_Indication(kXray);
    MCV_Hand[1]->setLocalZOrder(-1);  // the ring shows only through the glass
    Is_Dragging = true;
    Xray_Stencil->setVisible(true);
    Xray_Frame->setVisible(false);
    // Loops until X_Ray_Move or X_Ray_Release stops it through Effect_Id, so nothing may overwrite
    // the id while the viewer is held.
    Effect_Id = Audio::player()->playEffect("x-ray.mp3", true, 1.0f, 0.0f, 1.0f);
}

// Moves the stencil and the tool by the same delta, so the visible cut-out stays under the glass.
// With the finger at y 120 a delta of (8, -5) becomes (8, 0).
void Mom_Care_View::X_Ray_Drag(Vec2 delta) {
    if (Touch_Point.y <= kLowFingerY) delta.y = 0;
    for (Node* n : {static_cast<Node*>(Xray_Stencil), static_cast<Node*>(Drag_Tool)}) n->setPosition(n->getPosition() + delta);
}

void Mom_Care_View::X_Ray_Move() {
    Rect tool = Drag_Tool->getBoundingBox();
    // Only the lower-left 150 x 150 of the viewer's box has to meet the ring.
    Rect glass(tool.minX(), tool.minY(), 150, 150);
    if (!glass.intersectsRect(Box_In_Layer(MCV_Hand[1]->ring1()))) return;
    Is_Dragging = false;
    // Touches stay off through the wait and the jigsaw until X_Ray_Return_Step turns them on
    // again; if the sequence below were stopped, they would stay off.
    Disable_touch();
    Audio::player()->stopEffect(Effect_Id);
    const Vec2 placed = Fit(450, 700);
    Xray_Stencil->setPosition(placed);
    Drag_Tool->runAction(Sequence::create(Place::create(placed), DelayTime::create(1.0f), CallFunc::create([this] {
                                              MCV_Hand[1]->HideRound1();
                                              // The skeleton goes and the whole drawing comes back
                                              // before the push, so the mother looks normal when
                                              // the jigsaw leaves.
                                              Xray_Body->setVisible(false);
                                              Xray_Frame->setVisible(true);
                                              // This scene stands still under the jigsaw; the
                                              // sequence goes on when the jigsaw pops itself.
                                              Director::instance().pushScene(
                                                  TransitionSlideInR::create(0.5f, X_Ray_Jigsaw::createScene()));
                                          }),
                                          DelayTime::create(1.0f), CallFunc::create([this] { X_Ray_Return_Step(); })));
}

void Mom_Care_View::X_Ray_Return_Step() {
    Xray_Frame->setVisible(true);
    Xray_Stencil->setVisible(false);
    Enable_touch();
    Xray_Body->setTag(kXrayDone);
    Thumb[kXray]->setVisible(true);
    Blank_Slot->setVisible(false);
    Play_Once("Tool_Exit.mp3");
    Sign_Point = Fit(486.87f, 253.16f);
    MCV_Hand[5]->Particle(Sign_Point, 1.2f, false);
    // The viewer is parked at kFar only after Tool_Complete, as the last step of its way up.
    Drag_Tool->runAction(Sequence::create(EaseIn::create(MoveBy::create(1.0f, {0, 1300}), 1.0f),
                                          CallFunc::create([this] { Tool_Complete(); }), Place::create(kFar)));
}

// Reverses X_Ray_Grab when the viewer is let go early. The tag stays kXrayPicked, and both nodes
// drop in from above again, in step, so the stencil still fits the glass at the next grab.
void Mom_Care_View::X_Ray_Release() {
    Xray_Body->setVisible(false);
    Audio::player()->stopEffect(Effect_Id);
    Play_Once("Tool_Exit.mp3");
    Xray_Stencil->setVisible(false);
    Xray_Frame->setVisible(true);
    Drag_Tool->runAction(viewerArrives());
    Xray_Stencil->runAction(viewerArrives());
}

void Mom_Care_View::Stetoscope_Move() {
    Hand_Indication* hand1 = MCV_Hand[1];
    // The hint hand is the target, so it has to be tested before HideHand takes it away.
    if (!Drag_Tool->getBoundingBox().intersectsRect(Box_In_Layer(hand1->hand()))) return;
    Is_Dragging = false;
    hand1->HideHand();
    Sign_Point = Fit(391.59f, 534.28f);
    MCV_Hand[5]->Particle(Sign_Point, 7, false);
    Play_Once("Tool_Exit.mp3");
    // The stethoscope lies on the chest until 7.2 s and is gone at 8.2 s. The heart display needs
    // 1 + 5 + 1 = 7 s and then reports the tool complete, so that happens just before the
    // stethoscope leaves.
    Drag_Tool->runAction(Sequence::create(MoveTo::create(0.2f, Fit(400, 380)), DelayTime::create(7.0f),
                                          CallFunc::create([this] {
                                              Play_Once("Tool_Exit.mp3");
                                              Thumb[kStethoscope]->setVisible(true);
                                              Blank_Slot->setVisible(false);
                                          }),
                                          EaseBackIn::create(MoveBy::create(1.0f, {1000, 0}))));
    // The heart display comes in, stays while the heart beats ten times, and leaves.
    Heart_Circle->runAction(Sequence::create(EaseBackIn::create(MoveBy::create(1.0f, {-820, 0})), DelayTime::create(5.0f),
                                             EaseBackIn::create(MoveBy::create(1.0f, {820, 0})),
                                             CallFunc::create([this] { Tool_Complete(); })));
    // Waits 1 s for the display to arrive, then beats ten times at 0.4 s each. The last beat ends
    // at 5 s, 1 s before the display starts to leave.
    Heart->runAction(Sequence::create(
        DelayTime::create(1.0f),
        Repeat::create(Sequence::create(ScaleTo::create(0.2f, 0.9f), CallFunc::create([this] { Play_Once("heart_beat.mp3"); }),
                                        ScaleTo::create(0.2f, 1.0f)),
                       10)));
}
