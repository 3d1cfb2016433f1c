// Mom care tools II: the ice bag on the forehead, the cream on the tummy, and the ending: the
// curtain, the clock, and the mother with her newborn.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/levels/mom_care/Mom_Care_View.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
// Five bobs of 0.5 s last 2.5 s, as long as the bump takes to fade.
constexpr int kIceBobs = 5;
constexpr float kCreamSoundSeconds = 1.7f;  // the tube sound at most this often
constexpr float kCreamDonePercent = 99;
}  // namespace

void Mom_Care_View::IceBag_Move() {
    if (!Drag_Tool->getBoundingBox().intersectsRect(Box_In_Layer(IceBag_Bump))) return;
    // From here the actions move the bag, so the finger has to let go of it first.
    Is_Dragging = false;
    MCV_Hand[1]->HideHand();
    Play_Once("Tool_Exit.mp3");
    Sign_Point = IceBag_Bump->getPosition();
    MCV_Hand[5]->Particle(Sign_Point, 3, false);
    // Timeline: 0.2 s to the forehead, 2.5 s of bobbing, then 1 s off to the right, 3.7 s in all.
    Drag_Tool->runAction(Sequence::create(
        MoveTo::create(0.2f, Fit(351.29f, 770.01f)), CallFunc::create([this] {
            // The sound loops, so its id has to be kept until the bobs are over. The x-ray and the
            // clock store their sounds in Effect_Id too, so two of them must not overlap.
            Effect_Id = Audio::player()->playEffect("ice_on_head.mp3", true, 1.0f, 0.0f, 1.0f);
        }),
        Repeat::create(EaseIn::create(JumpBy::create(0.5f, {0, 0}, 5, 1), 0.5f), kIceBobs), CallFunc::create([this] {
            Audio::player()->stopEffect(Effect_Id);
            Thumb[kIceBag]->setVisible(true);
            Blank_Slot->setVisible(false);
        }),
        CallFunc::create([this] { Play_Once("Tool_Exit.mp3"); }), EaseBackIn::create(MoveBy::create(1.0f, {1000, 0}))));
    // The bump, not the bag, reports the tool complete: at 0.4 + 2.5 = 2.9 s, while the bag is
    // still on its way out.
    IceBag_Bump->runAction(
        Sequence::create(DelayTime::create(0.4f), FadeOut::create(2.5f), CallFunc::create([this] { Tool_Complete(); })));
}

void Mom_Care_View::Cream_Move() {
    Rect tool = Drag_Tool->getBoundingBox();
    // Only the lower-left 10 x 10 of the tube's box gives cream, not the whole image.
    Rect nozzle(tool.minX(), tool.minY(), 10, 10);
    if (!nozzle.intersectsRect(Box_In_Layer(Dust[1])) || Progress_Bar->getPercentage() > kCreamDonePercent) return;
    if (Thumb[kCream]->getNumberOfRunningActions() == 0) {
        Play_Once("tube_cream.mp3");
        // This delay changes nothing on the button; while it runs, the test above keeps the sound
        // from starting again.
        Thumb[kCream]->runAction(DelayTime::create(kCreamSoundSeconds));
    }
    MCV_Hand[1]->HideHand();
    // One call adds 0.01 to the scale and 1 to the bar. From an empty bar the 99th call reaches
    // kCreamDonePercent and goes on to the ending, with the cream 0.99 larger.
    Tummy_Cream->setScale(Tummy_Cream->getScaleX() + 0.01f);
    Progress_Bar->setPercentage(Progress_Bar->getPercentage() + 1);
    if (Progress_Bar->getPercentage() < kCreamDonePercent) return;

    Thumb[kCream]->setVisible(true);
    Blank_Slot->setVisible(false);
    Play_Once("Tool_Exit.mp3");
    Drag_Tool->runAction(EaseBackIn::create(MoveBy::create(1.0f, {1000, 0})));
    Tummy_Cream->runAction(FadeOut::create(5.0f));  // the cream soaks in
    Sign_Point = Tummy_Cream->getPosition();
    MCV_Hand[5]->Particle(Sign_Point, 0.1f, false);
    Progress_In_Out(2);
    Tool_Complete();
    // Later than the tube's exit, which takes 1 s; the cream is still fading when the curtain
    // moves in.
    scheduleOnce([this](float) { Curtain_Come(); }, 1.2f, "mcv.Curtain_Come");
}

void Mom_Care_View::Curtain_Come() {
    MCV_Hand[1]->Blink(Fit(126, 525.52f), 0, 0.5f, 1, kForever);
    Curtain->setVisible(true);
    Hand_1_To_Front();
    Curtain->runAction(MoveBy::create(0.5f, {900, 0}));
}

void Mom_Care_View::Baby_Come() {
    Tasks_Done();  // the curtain was the last task: the baby comes
    Timer->setLocalZOrder(6);  // above the curtain
    Curtain->setVisible(true);
    // The moves complete the one in Curtain_Come: 900 + 600 - 1500 = 0, so the curtain ends where
    // it began. It is closed at 2 s, starts to open at 7 s and is gone at 9 s; the baby and the
    // blanket appear at 2.1 s, behind it.
    Curtain->runAction(Sequence::create(EaseIn::create(MoveBy::create(2.0f, {600, 0}), 1.0f),
                                        CallFunc::create([this] { Clock_Entry_Exit(); }), DelayTime::create(5.0f),
                                        EaseIn::create(MoveBy::create(2.0f, {-1500, 0}), 1.0f)));
    // Shown while the curtain is closed.
    Baby_Hand->runAction(Sequence::create(DelayTime::create(2.1f), Show::create()));
    Blanket->runAction(Sequence::create(DelayTime::create(2.1f), Show::create()));
    // Falls in the middle of the opening, which runs from 7 s to 9 s.
    scheduleOnce([this](float) { View_Done(); }, 8.0f, "mcv.View_Done");
}

void Mom_Care_View::Clock_Entry_Exit() {
    Dim_Layer->runAction(Sequence::create(FadeIn::create(1.0f), DelayTime::create(3.2f), FadeOut::create(1.0f)));
    // The clock arrives in 1 s, stands for 5 s and leaves in 1 s. Its hand waits for the arrival,
    // then makes one full turn, done at 4.5 s; the dimming is over at 5.2 s.
    Timer->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(1.0f, Fit(700, 700))), DelayTime::create(5.0f),
                                      EaseBackIn::create(MoveTo::create(1.0f, Fit(1500, 700)))));
    Timer_Small_Fork->runAction(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([this] {
            Effect_Id = Audio::player()->playEffect("clock_ticking.mp3", false, 1.0f, 0.0f, 1.0f);
        }),
        RotateBy::create(3.5f, 360), CallFunc::create([this] { Audio::player()->stopEffect(Effect_Id); })));
}

void Mom_Care_View::View_Done() {
    // Without a panel the level is not reported, but the particles still play.
    if (MCV_stn) MCV_stn->Level_Complatestn();
    Size win = Director::instance().getWinSize();
    MCV_Hand[5]->Particle({win.width / 2, win.height / 2}, 0.1f, true);
}
