// Baby care: the touch handlers, the used diaper, the dragged tools, the rubbing and the return of
// a tool to its thumbnail.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/baby_care/Baby_Care_Shared.h"
#include "game/levels/baby_care/Baby_Care_View.h"

using namespace eng;
using namespace baby_care;

namespace {
constexpr int kSpotOpacityStep = 5;
constexpr int kSpotMinOpacity = 21;     // below this a spot takes no more steps
constexpr int kSpotClearOpacity = 55;   // at or below this a spot is rubbed away
// A spot starting at opacity 255 needs (255 - 55) / 5 = 40 steps to clear and so adds 40 * 0.5 =
// 20 percent to the bar.
constexpr float kSpotStepPercent = 0.5f;
constexpr float kPowderRubSoundEvery = 1.75f;
constexpr int kOilDoneTag = 10;         // the oil's tag starts at 5
// Tag 5 to 10 is five steps, and 5 * 20 makes 100 percent.
constexpr float kOilStepPercent = 20.0f;
constexpr float kOilRubSoundEvery = 1.6f;

// Running actions serve as locks and timers here: a bare DelayTime on a node makes it busy for
// that long, with nothing to see.
bool Busy(const Node* n) { return n->getNumberOfRunningActions() > 0; }
bool Meet(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }
}  // namespace

// The tests run in a fixed order: open popup, locks, old diaper, thumbnails. The popup comes
// before the locks so that its taps count even while Drag_Tool_ is still busy.
bool Baby_Care_View::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (Popup_Back_->isVisible()) {
        if (Current_Tool == 5) Pecifire_Select();
        else if (Current_Tool == 2) DyperMake_Tool();
        return true;
    }
    if (Busy(Drag_Tool_) || Busy(Right_Sign_) || Is_Rubbing) return true;

    // Until tool 1 is enabled the old diaper is the one thing that can be taken; Current_Tool 0
    // stands for it and has no thumbnail.
    if (!Tool_Enabled[1]) {
        // Hidden in the bin's flight back to the baby, the old diaper keeps its box: only the one
        // on the baby can be taken.
        if (Worn_Dyper_->isVisible() && Worn_Dyper_->getBoundingBox().containsPoint(p) &&
            Worn_Dyper_->getOpacity() == 255) {
            TAP_SOUND();
            Current_Tool = 0;
            Lips_Expression(3);
            Tool_Pick_Indication(0);
            Is_Dragging = true;
        }
        return true;
    }

    // A thumbnail is refused while it waits for its picture to return, before it is enabled, or
    // once its sign has a scale other than 0. The first match ends the loop, so one touch picks
    // one tool at most.
    for (int k = 1; k <= kTools; ++k) {
        Sprite* thumb = Thumb_[k];
        if (!thumb->getBoundingBox().containsPoint(p) || Busy(thumb) || !Tool_Enabled[k] ||
            Thumb_Sign_[k]->getScaleX() != 0)
            continue;
        TAP_SOUND();
        Lips_Expression(3);
        Tool_Pick_Indication(k);
        Is_Dragging = true;
        Current_Tool = k;
        thumb->setTexture("CM_Button_Common.png");
        Drag_Tool_->setPosition(p);
        Drag_Tool_->setTexture(Numbered("BCV_UseTool_%d.png", k));
        if (k == 2) {
            // Nothing to drag: the diaper is put together in the popup.
            Is_Dragging = false;
            // With Is_Dragging false, letting go does not call EndTool, so the thumbnail gets its
            // picture back here.
            thumb->setTexture(Numbered("BCV_PanalTool_%d.png", 2));
            Popup_Back_->setVisible(true);
            for (int part = 1; part <= kMakeSteps; ++part) Raw_Part_[part]->setVisible(true);
            HandK(1)->Blink(Make_Target_[1]->getPosition(), 0, 0.1f, 1.0f, kForever);
        } else if (k == 1) {
            Powder_Particle_->resetSystem();
            Play_Sound("spray.mp3", true);  // until EndTool stops all effects
        }
        break;
    }
    return true;
}

void Baby_Care_View::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    // A busy tool is on a scripted path or blocked, and following the finger would pull it away.
    // This also holds off rubbing until the tool is back.
    if (Busy(Drag_Tool_)) return;
    if (Is_Dragging) {
        Drag_Tool_->setPosition(Touch_Point);
        switch (Current_Tool) {
            case 0: Dyper_Tool(); break;
            case 1: Powder_Tool(); break;
            case 3: Cream_Tool(); break;
            case 4: Oil_Tool(); break;
            case 5: Pecifire_Tool(); break;
            case 6: HeadPhon_Tool(); break;
            default: break;
        }
    } else if (Is_Rubbing) {
        RubHand_Tool();
    }
}

void Baby_Care_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    Rub_Hand_->setPosition(kFar);
    if (Is_Rubbing) Rub_Hint(0.1f);
    if (Is_Dragging) {
        // Let go before the target: back to the thumbnail, and the hint points there again.
        EndTool();
        Tool_Pick_Indication(15);
    }
}

// Ends a drag whether the tool missed or did its work. Current_Tool is left as it is, because
// rubbing, the pacifier popup and the delayed picture change below still read it.
void Baby_Care_View::EndTool() {
    // Must come before the exit sound, which it would otherwise silence.
    Audio::player()->stopAllEffects();
    Powder_Particle_->stopSystem();
    Hit_Area_->setPosition(kFar);
    Play_Sound("Tool_Exit.mp3");
    if (Current_Tool != 0) {
        Sprite* thumb = Thumb_[Current_Tool];
        Drag_Tool_->runAction(
            Sequence::create(EaseIn::create(MoveTo::create(0.2f, thumb->getPosition()), 0.5f), Place::create(kFar)));
        // Current_Tool is read when the 0.2 s are over; until then the flying Drag_Tool_ keeps a
        // new pick from changing it.
        thumb->runAction(Sequence::create(DelayTime::create(0.2f), Calling([this, thumb] {
                                              thumb->setTexture(Numbered("BCV_PanalTool_%d.png", Current_Tool));
                                          })));
    } else {
        Worn_Dyper_->runAction(MoveTo::create(0.2f, Fit(384, 363)));
    }
    Lips_Expression(1);
    Is_Dragging = false;
}

void Baby_Care_View::Dyper_Tool() {
    Worn_Dyper_->setPosition(Touch_Point + Vec2(0, 50));
    if (!Meet(Worn_Dyper_, Dust_Bin_)) return;
    // Cleared at once so that lifting the finger does not call EndTool, which would send the
    // diaper back to the baby.
    Is_Dragging = false;
    HandK(1)->HideHand();
    Play_Sound("Tool_Exit.mp3");
    Drag_Tool_->runAction(DelayTime::create(0.6f));  // no pick meanwhile
    Success_At(Dust_Bin_->getPosition(), 0.6f);
    // After 0.2 s the diaper hides at the bin and jumps back to its place on the baby, where the
    // same sprite later shows the new one. Bin_Dyper_ appears at that moment, and the bin slides
    // away from 0.8 s to 1.0 s before the task is completed.
    Worn_Dyper_->runAction(Sequence::create(MoveTo::create(0.2f, Fit(34, 453)), Hide::create(),
                                            MoveTo::create(0, Fit(384, 363))));
    Bin_Dyper_->runAction(Sequence::create(DelayTime::create(0.2f), Show::create(), MoveBy::create(0.2f, {0, -50})));
    Dust_Bin_->runAction(Sequence::create(DelayTime::create(0.8f), MoveBy::create(0.2f, {-300, 0}), Calling([this] {
                                              Main_Panel_Effect(1);
                                              Tool_Complete();
                                          })));
}

void Baby_Care_View::Powder_Tool() {
    Hit_Area_->setPosition(Touch_Point + Vec2(-70, 30));
    for (int k = 1; k <= kPowderSpots; ++k) {
        Sprite* spot = Powder_Spot_[k];
        if (spot->isVisible() || !Meet(spot, Hit_Area_)) continue;
        HandK(1)->HideHand();
        // The tag of spot 1 counts powdered spots; that of spot 2, in Powder_Rub, counts spots
        // rubbed away. Sharing one tag would mix the two stages.
        Sprite* counter = Powder_Spot_[1];
        counter->setTag(counter->getTag() + 1);
        spot->setVisible(true);
        if (counter->getTag() < kPowderSpots) continue;
        Success_At(Fit(380, 445), 0.1f);
        // EndTool clears Is_Dragging, so with Is_Rubbing set below the next moves go to
        // RubHand_Tool, which finds Current_Tool still 1.
        EndTool();
        // A second with nothing responding before the rubbing starts.
        Touch_Disable();
        scheduleOnce([this](float) { Touch_Enable(); }, 1.0f, "babycare.Rub_Touch_Enable");
        Is_Rubbing = true;
        Rub_Hint(0.1f);
        Progress_Slide_In(0);
    }
}

void Baby_Care_View::RubHand_Tool() {
    HandK(1)->HideHand();
    Hit_Area_->setPosition(Touch_Point);
    Rub_Hand_->setPosition(Touch_Point);
    if (Current_Tool == 1) Powder_Rub();
    else if (Current_Tool == 4) Oil_Rub();
}

void Baby_Care_View::Powder_Rub() {
    // The delay on Rub_Hand_ is the sound's timer: moves in the next 1.75 s start no second copy.
    if (!Busy(Rub_Hand_)) {
        Play_Sound("hand rub.mp3");
        Rub_Hand_->runAction(DelayTime::create(kPowderRubSoundEvery));
    }
    for (int k = 1; k <= kPowderSpots; ++k) {
        Sprite* spot = Powder_Spot_[k];
        if (!Meet(spot, Hit_Area_) || spot->getOpacity() < kSpotMinOpacity) continue;
        spot->setOpacity(static_cast<uint8_t>(spot->getOpacity() - kSpotOpacityStep));
        Progress_Bar_->setPercentage(Progress_Bar_->getPercentage() + kSpotStepPercent);
        // At 60 a step gives 55, which is not above the limit, so the spot jumps to 0. There it
        // fails the opacity test and cannot be counted twice.
        if (spot->getOpacity() > kSpotClearOpacity) continue;
        spot->setOpacity(0);
        Sprite* counter = Powder_Spot_[2];
        counter->setTag(counter->getTag() + 1);
        if (counter->getTag() < kPowderSpots) continue;
        Success_At(Fit(382, 425), 0.1f);
        Is_Rubbing = false;
        Rub_Hand_->setPosition(kFar);
        Hit_Area_->setPosition(kFar);
        Tool_Complete();
        Progress_Bar_->setPercentage(100);
        Progress_Slide_Out(1.0f, false);
    }
}

void Baby_Care_View::Oil_Rub() {
    // One step a second: the oil's growth blocks the next.
    if (!Meet(Body_Oil_, Hit_Area_) || Busy(Body_Oil_)) return;
    // This timer is separate from the oil's: with steady rubbing and a step each second, the sound
    // starts at about 0, 2 and 4 s, because 1.6 s have not passed at the steps between.
    if (!Busy(Hit_Area_)) {
        Hit_Area_->runAction(DelayTime::create(kOilRubSoundEvery));
        Play_Sound("cream apply.mp3");
    }
    Body_Oil_->runAction(ScaleTo::create(1.0f, Body_Oil_->getScale() + 0.1f));
    Body_Oil_->setTag(Body_Oil_->getTag() + 1);
    float level = Progress_Bar_->getPercentage();
    Progress_Bar_->runAction(ProgressFromTo::create(1.0f, level, level + kOilStepPercent));
    if (Body_Oil_->getTag() < kOilDoneTag) return;

    Success_At(Body_Oil_->getPosition(), 0.1f);
    Is_Rubbing = false;
    Rub_Hand_->setPosition(kFar);
    Hit_Area_->setPosition(kFar);
    Progress_Bar_->setPercentage(100);
    Progress_Slide_Out(1.5f, true);
    // Tool_Complete comes after 1.8 + 5.0 = 6.8 s, and the lock on Drag_Tool_ below uses the same
    // two values so that it lasts as long.
    constexpr float kSoak = 1.8f, kFade = 5.0f;
    Body_Oil_->runAction(Sequence::create(DelayTime::create(kSoak), FadeTo::create(kFade, 0),
                                          Calling([this] { Tool_Complete(); })));
    // The bottle stays in its thumbnail until the tick: a second pour would start rubbing again.
    Drag_Tool_->runAction(DelayTime::create(kSoak + kFade));
    HandK(1)->Particle(Body_Oil_->getPosition(), 6.2f, false);
}

void Baby_Care_View::Cream_Tool() {
    Hit_Area_->setPosition(Touch_Point + Vec2(-60, 40));
    for (int k = 1; k <= kInjuries; ++k) {
        Sprite* injury = Injury_[k];
        // Opacity 255 means not yet creamed; 250 looks nearly the same but keeps the injury from
        // being counted again when the tool passes over it.
        if (!Meet(injury, Hit_Area_) || injury->getOpacity() != 255) continue;
        HandK(k)->HideHand();
        Sprite* counter = Injury_[1];
        counter->setTag(counter->getTag() + 1);
        injury->setOpacity(250);  // creamed
        Play_Sound("cream.mp3");
        Injury_Cream_[k]->runAction(ScaleTo::create(0.1f, 1.0f));
        Injury_Hint_[k]->setVisible(false);
        if (counter->getTag() < kInjuries) continue;

        Is_Dragging = false;
        EndTool();
        // EndTool has just stopped all effects, the cream sound of this last injury included, so
        // it is played again.
        Play_Sound("cream.mp3");
        // The cream works while the clock runs: no pick for 5.2 s.
        Drag_Tool_->runAction(Sequence::create(DelayTime::create(5.2f), Calling([this] {
                                                   Lips_Expression(2);
                                                   Tool_Complete();
                                               })));
        Success_At(Fit(379, 451), 5.2f);
        for (int i = 1; i <= kInjuries; ++i) {
            for (Sprite* s : {Injury_[i], Injury_Cream_[i]})
                s->runAction(Sequence::create(DelayTime::create(1.0f), FadeTo::create(5.0f, 0)));
        }
        scheduleOnce([this](float) { Clock_Entry_Exit(); }, 1.0f, "babycare.Clock_Entry_Exit");
    }
}

void Baby_Care_View::Oil_Tool() {
    if (!Meet(Drag_Tool_, Body_Oil_)) return;
    Is_Dragging = false;
    HandK(1)->HideHand();
    Sprite* bottle = Drag_Tool_;
    // The bottle takes 0.2 s to arrive and 0.2 s to tilt, pours for 0.5 s and starts back at 1.1
    // s. The drop shows at 0.4 s, when the tilt ends, and hides at 0.9 s, when the oil appears;
    // these times must be changed together.
    Drag_Tool_->runAction(Sequence::create(MoveTo::create(0.2f, Fit(508, 435)), RotateTo::create(0.2f, -40),
                                           Calling([bottle] { bottle->setTexture("BCV_UseTool_4_1.png"); }),
                                           DelayTime::create(0.5f), RotateTo::create(0.2f, 0),
                                           Calling([this] { EndTool(); })));
    Oil_Drop_->runAction(Sequence::create(DelayTime::create(0.4f), Show::create(), Playing("drop2.mp3"),
                                          MoveBy::create(0.5f, {0, -80}), Hide::create()));
    Body_Oil_->runAction(Sequence::create(DelayTime::create(0.9f), Show::create()));
    // Set at once, but moves do not rub yet: onTouchMoved returns while the bottle is busy, 1.1 s
    // here plus 0.2 s for the way back.
    Is_Rubbing = true;
    Rub_Hint(1.0f);
    Progress_Slide_In(1.0f);
}

void Baby_Care_View::Pecifire_Tool() {
    if (!Meet(Drag_Tool_, Mouth_Pecifire_)) return;
    Is_Dragging = false;
    HandK(1)->HideHand();
    // EndTool leaves Current_Tool at 5, so taps in the popup go to Pecifire_Select. The task is
    // completed in Pecifire_PopupClose, after a choice.
    Drag_Tool_->runAction(Sequence::create(MoveTo::create(0.2f, Mouth_Pecifire_->getPosition()),
                                           Calling([this] { Pecifire_PopupOpen(); }), Calling([this] { EndTool(); })));
}

void Baby_Care_View::HeadPhon_Tool() {
    if (!Meet(Drag_Tool_, Head_Phone_)) return;
    Is_Dragging = false;
    HandK(1)->HideHand();
    // Hidden before EndTool runs, so the tool's flight back to the thumbnail is not seen.
    Drag_Tool_->runAction(Sequence::create(MoveTo::create(0.2f, Head_Phone_->getPosition()), Hide::create(),
                                           Calling([this] {
                                               EndTool();
                                               Tool_Complete();  // the last task: the level ends
                                           })));
    Head_Phone_->runAction(Sequence::create(DelayTime::create(0.2f), Calling([this] {
                                                Lips_Expression(4);
                                                Head_Phone_->setVisible(true);
                                                Music_Particle_->resetSystem();
                                            })));
}
