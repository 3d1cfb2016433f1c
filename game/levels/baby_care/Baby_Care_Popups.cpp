// Baby care: the two popups over the scene, the diaper put together from three parts and the
// chooser of four pacifiers.
#include "engine/actions/Actions.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/baby_care/Baby_Care_Shared.h"
#include "game/levels/baby_care/Baby_Care_View.h"

using namespace eng;
using namespace baby_care;

void Baby_Care_View::DyperMake_Tool() {
    const int t = Dyper_Make_->getTag();
    // Only the expected step counts; once the diaper is made (tag past the last) nothing does.
    if (!In(t, kMakeSteps) || !Make_Target_[t]->getBoundingBox().containsPoint(Touch_Point)) return;
    Play_Sound("close.mp3");
    HandK(1)->HideHand();
    Dyper_Make_->setTexture(Numbered("BVC_Dyper_Make_%d.png", t));
    Raw_Part_[t]->setVisible(false);
    Dyper_Make_->setTag(t + 1);
    if (t >= kMakeSteps) {
        Success_At(Dyper_Make_->getPosition(), 0.1f);
        scheduleOnce([this](float) { DyperMakingHide(); }, 1.0f, "babycare.DyperMakingHide");
        return;
    }
    HandK(1)->Blink(Make_Target_[t + 1]->getPosition(), 0, 0.1f, 1.0f, kForever);
}

void Baby_Care_View::DyperMakingHide() {
    Popup_Back_->setVisible(false);
    Dyper_Make_->setVisible(false);
    for (int k = 1; k <= kMakeSteps; ++k) Raw_Part_[k]->setVisible(false);
    Worn_Dyper_->setTexture("BCV_Char_DyperNew.png");
    Worn_Dyper_->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
    Success_At(Worn_Dyper_->getPosition(), 0.1f);
    // Thumbnail 2 is not done until the tick: no pick may reopen the popup before it.
    Drag_Tool_->runAction(DelayTime::create(1.0f));
    scheduleOnce([this](float) { Tool_Complete(); }, 1.0f, "babycare.Tool_Complete");
}

void Baby_Care_View::Pecifire_PopupOpen() {
    Popup_Back_->setVisible(true);
    Play_Sound("Button_Scale.mp3");
    const float u = ScreenFitUniform();
    for (int k = 1; k <= kPacifiers; ++k) Pecifire_Choice_[k]->runAction(ScaleTo::create(0.2f, u));
    // Any pacifier will do; the hand blinks on the first, as on the diaper's parts.
    HandK(1)->Blink(Pecifire_Choice_[1]->getPosition(), 0, 0.3f, 1.0f, kForever);
}

void Baby_Care_View::Pecifire_Select() {
    // One choice only: while a choice pulses or the popup closes, further taps are ignored.
    for (int k = 1; k <= kPacifiers; ++k)
        if (Pecifire_Choice_[k]->getNumberOfRunningActions() > 0) return;
    for (int k = 1; k <= kPacifiers; ++k) {
        Sprite* choice = Pecifire_Choice_[k];
        if (!choice->getBoundingBox().containsPoint(Touch_Point)) continue;
        TAP_SOUND();
        HandK(1)->HideHand();
        const float u = ScreenFitUniform();
        choice->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * u), ScaleTo::create(0.2f, u),
                                           Calling([this] { Pecifire_PopupClose(); })));
        Mouth_Pecifire_->setTexture(Numbered("BCV_Char_Use_%d.png", k));
        return;
    }
}

void Baby_Care_View::Pecifire_PopupClose() {
    Play_Sound("Button_Scale.mp3");
    for (int k = 1; k <= kPacifiers; ++k) Pecifire_Choice_[k]->runAction(ScaleTo::create(0.2f, 0));
    Popup_Back_->runAction(Sequence::create(DelayTime::create(0.2f), Hide::create()));
    Mouth_Pecifire_->runAction(
        Sequence::create(DelayTime::create(0.2f), Show::create(), Calling([this] { Tool_Complete(); })));
    Success_At(Mouth_Pecifire_->getPosition(), 0.2f);
}
