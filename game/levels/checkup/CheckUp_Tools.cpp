// The six check-up tools, the return of a tool to its button and the end of a tool and the level.
#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/checkup/CheckUp_View.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
constexpr int kHeartBeats = 10;
constexpr int kCreamDoneTag = 9;        // the tummy cream's tag starts at 2: eight strokes finish it
constexpr float kCreamStrokePercent = 12.5f;
constexpr float kCreamSoundSeconds = 1.6f;  // "cream apply" at most this often
constexpr int kScanOpacityStep = 10;
constexpr int kScanDoneOpacity = 220;   // 23 steps of 10
constexpr float kScanCreamPercent = 5.0f;


// The lambda keeps the pointer, not the text, and reads it when the sequence gets here: pass a
// literal or something else that outlives the action.
FiniteTimeAction* playing(const char* sound) {
    return CallFunc::create([sound] { Play_Sound(sound); });
}

std::string reading(int low, int high) { return std::to_string(Random::instance().randomInt(low, high)); }

// Clamped as an int before narrowing: 250 + 10 gives 255 instead of wrapping to 4, and 5 - 10
// gives 0.
uint8_t opacityPlus(uint8_t o, int delta) { return static_cast<uint8_t>(std::clamp(o + delta, 0, 255)); }
}  // namespace

// Has to run before Tool_Complete, which starts the tick from Sign_Point. Positions inside the
// character layer can be passed unchanged because that layer sits at (0, 0).
void CheckUp_View::Tool_Success_At(Vec2 point, float particleDelay) {
    Sign_Point = point;
    Hand()->Particle(point, particleDelay, false);
}

// Does nothing until the tool's box meets the chest area. Then two timelines of equal length run:
// the tool waits 0.2 + 7 + 1.5 = 8.7 s for EndTool, the display takes 1 + 5 + 1 + 1.7 = 8.7 s to
// reach Tool_Complete. Change one and the other has to follow.
void CheckUp_View::Stetoscope_Tool() {
    if (!Box_In_Layer(heldTool_).intersectsRect(Box_In_Layer(chestArea_))) return;
    // Stops both touch handlers: further moves do not start the examination again, and lifting the
    // finger does not send the tool back early.
    Is_Dragging = false;
    Hand()->HideHand();
    Tool_Success_At(chestArea_->getPosition(), 7.0f);
    Play_Sound("Tool_Exit.mp3");
    heldTool_->runAction(Sequence::create(MoveTo::create(0.2f, Fit(380, 444)), DelayTime::create(7.0f),
                                          DelayTime::create(1.5f), CallFunc::create([this] { EndTool(); })));
    // The heart display comes in from the right, stays while the heart beats, and leaves.
    float in = -820 * ScreenFitX();
    heartDisplay_->runAction(Sequence::create(EaseBackIn::create(MoveBy::create(1.0f, {in, 0})), DelayTime::create(5.0f),
                                              EaseBackIn::create(MoveBy::create(1.0f, {-in, 0})),
                                              DelayTime::create(1.7f), CallFunc::create([this] { Tool_Complete(); })));
    // The first second is the display's way in. Ten beats of 0.4 s end at 5 s, one second before
    // the display leaves.
    heart_->runAction(Sequence::create(
        DelayTime::create(1.0f),
        Repeat::create(Sequence::create(ScaleTo::create(0.2f, 0.9f), playing("heart_beat.mp3"), ScaleTo::create(0.2f, 1.0f)),
                       kHeartBeats)));
}

void CheckUp_View::Thermometer_Tool() {
    if (!Box_In_Layer(mouthArea_).intersectsRect(Box_In_Layer(heldTool_))) return;
    Hand()->HideHand();
    Is_Dragging = false;
    // EndTool goes first so that its stopAllEffects runs before the completion sounds start.
    heldTool_->runAction(Sequence::create(MoveTo::create(0.2f, Fit(436, 640)), DelayTime::create(1.5f),
                                          CallFunc::create([this] { EndTool(); }),
                                          CallFunc::create([this] { Tool_Complete(); })));
    Label* label = heldReading_;
    // The first number appears at 0.2 s, as the tool reaches the mouth, and the final one at 1.2
    // s, half a second before the tool leaves.
    heldReading_->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([label] {
                                                 label->setString(reading(60, 80));
                                                 Play_Sound("machine_button.mp3");
                                             }),
                                             DelayTime::create(1.0f), CallFunc::create([label] {
                                                 label->setString(reading(90, 100));
                                                 Play_Sound("machine_button.mp3");
                                             })));
    Tool_Success_At(mouthArea_->getPosition(), 1.2f);
}

// The monitor's tag is the measurement step: 0 take the tool, 1 first pump, 2 second pump.
void CheckUp_View::BloodPresure_Tool() {
    const Vec2 buttonIn = Fit(658, 517);
    // Step 0 comes from Tool_Start; steps 1 and 2 come from onTouchBegan, which sends touches here
    // only while the tag is not 0.
    switch (pressureMonitor_->getTag()) {
        case 0:
            Is_Dragging = false;
            // An empty delay used as a lock: onTouchBegan ignores touches while heldTool_ has an
            // action, so the pump cannot be pressed during the one-second slide.
            heldTool_->runAction(DelayTime::create(1.0f));
            pressureMonitor_->setTag(1);
            pressureMonitor_->runAction(Sequence::create(DelayTime::create(0.5f), playing("Tool_Exit.mp3")));
            pressureMonitor_->runAction(MoveTo::create(1.0f, Fit(608, 529)));
            pressureButton_->runAction(MoveTo::create(1.0f, buttonIn));
            Hand()->Blink(buttonIn, 0, 1.1f, 1.0f, kForever);
            break;
        case 1: {
            Hand()->HideHand();
            pressureMonitor_->setTag(2);
            // Outlasts the two readings of 0.5 s, so the second pump cannot start while the number
            // still changes.
            heldTool_->runAction(DelayTime::create(1.2f));
            pressureButton_->setTexture("CV_UseTool_Button_2.png");
            Label* label = pressureReading_;
            pressureReading_->runAction(Repeat::create(Sequence::create(CallFunc::create([label] {
                                                                             label->setString(reading(100, 120));
                                                                             Play_Sound("machine_button.mp3");
                                                                         }),
                                                                         DelayTime::create(0.5f)),
                                                       2));
            Hand()->Blink(buttonIn, 0, 1.1f, 1.0f, kForever);
            break;
        }
        case 2:
            Hand()->HideHand();
            pressureMonitor_->setTag(3);
            heldTool_->runAction(DelayTime::create(1.2f));
            pressureButton_->setTexture("CV_UseTool_Button_1.png");
            heldTool_->runAction(DelayTime::create(1.0f));
            Tool_Success_At(Fit(548, 442), 0.1f);
            pressureMonitor_->runAction(Sequence::create(DelayTime::create(0.2f), playing("Tool_Exit.mp3")));
            pressureMonitor_->runAction(MoveTo::create(1.0f, Fit(1608, 529)));
            pressureButton_->runAction(MoveTo::create(1.0f, Fit(1658, 517)));
            // Gives touches back to the panel. The 1.2 s lock on heldTool_ outlasts the one-second
            // wait below, so no new pick changes Current_Tool before Tool_Complete reads it.
            pressureMonitor_->setTag(0);
            scheduleOnce([this](float) { Tool_Complete(); }, 1.0f, "checkup.Tool_Complete");
            break;
        default: break;
    }
}

void CheckUp_View::Drip_Tool() {
    Is_Dragging = false;  // nothing is dragged: the drip runs by itself
    // Locks the panel until the stand is gone, which takes 1 + 5.7 + 1 = 7.7 s.
    heldTool_->runAction(DelayTime::create(8.0f));
    Vec2 start = dripStand_->getPosition();
    Vec2 away(1000 * ScreenFitX(), 0);
    dripStand_->runAction(Sequence::create(DelayTime::create(0.5f), playing("Tool_Exit.mp3")));
    dripStand_->runAction(Sequence::create(MoveTo::create(1.0f, start - away), DelayTime::create(5.7f),
                                           playing("Tool_Exit.mp3"), MoveTo::create(1.0f, start + away)));
    // Starts half a second after the stand arrives and is empty at 6.5 s, just before the stand
    // leaves at 6.7 s.
    dripLevel_->runAction(Sequence::create(DelayTime::create(1.5f), ProgressFromTo::create(5.0f, 100, 0),
                                           CallFunc::create([this] { Tool_Complete(); })));
    Tool_Success_At(Fit(493, 254), 6.5f);
}

void CheckUp_View::Creame_Tool(Tool_Step step) {
    if (step == Tool_Step::Pick) {
        // The name records where the gauge is, so picking the cream up again does not repeat the
        // slide. The gauge then stays for the scan, which draws it down.
        if (creamGauge_->getName() == "OUT") {
            creamGauge_->stopAllActions();
            creamGauge_->setName("IN");
            creamGauge_->runAction(EaseBackOut::create(MoveTo::create(0.2f, Fit(65, 583))));
        }
        return;
    }
    // The probe moves before the test because its box, not the held picture's, decides the hit.
    // The cream's box counts even while the cream is still hidden.
    creamProbe_->setPosition(Touch_Point + Fit(-50, 20));
    // One stroke at a time: the cream grows for a second after each.
    if (!Box_In_Layer(creamProbe_).intersectsRect(Box_In_Layer(tummyCream_)) ||
        tummyCream_->getNumberOfRunningActions() > 0)
        return;
    // The delay on the probe times the sound: with strokes at 0, 1 and 2 s it plays at 0 and 2.
    if (creamProbe_->getNumberOfRunningActions() == 0) {
        Play_Sound("cream apply.mp3");
        creamProbe_->runAction(DelayTime::create(kCreamSoundSeconds));
    }
    Hand()->HideHand();
    tummyCream_->setVisible(true);
    // From 0.2, eight strokes of 0.1 reach full size. The check above keeps a stroke from reading
    // the scale halfway through the last growth.
    tummyCream_->runAction(ScaleTo::create(1.0f, tummyCream_->getScale() + 0.1f));
    tummyCream_->setTag(tummyCream_->getTag() + 1);
    float level = creamLevel_->getPercentage();
    creamLevel_->runAction(ProgressFromTo::create(0.5f, level, level + kCreamStrokePercent));
    // The seventh stroke makes the tag 9 and returns here; the eighth makes it 10 and finishes.
    if (tummyCream_->getTag() <= kCreamDoneTag) return;
    Is_Dragging = false;
    creamProbe_->setPosition(kFar);
    Tool_Success_At(tummyCream_->getPosition(), 0.1f);
    heldTool_->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { EndTool(); }),
                                          CallFunc::create([this] { Tool_Complete(); })));
}

void CheckUp_View::BabyChekck_Tool(Tool_Step step) {
    if (step == Tool_Step::Pick) {
        // The sound loops, so something must stop it: EndTool if the finger lifts early, otherwise
        // the end of the scan below.
        Audio::player()->playEffect("sonography machine.mp3", true);
        // This anchor is not put back. Tool 6 opens last, so no other tool is picked up after it;
        // one added later would have to set its own.
        heldTool_->setAnchorPoint({0.05f, 0.8f});  // held by the handle, the probe head above the finger
        if (scanMonitor_->getName() == "Out") {
            scanMonitor_->setName("Come");
            // The move below is relative, so running it twice would carry the monitor too far; the
            // name lets it run once however often the probe is picked up.
            scanMonitor_->stopAllActions();
            scanMonitor_->runAction(MoveBy::create(0.2f, {-1000 * ScreenFitX(), 0}));
        }
        return;
    }
    scanProbe_->setPosition(Touch_Point + Fit(-30, 140));
    // Only on the cream, one step while the cream gauge drops, until the baby shows fully.
    if (!Box_In_Layer(scanProbe_).intersectsRect(Box_In_Layer(tummyCream_)) ||
        creamLevel_->getNumberOfRunningActions() > 0 || babyOnMonitor_->getOpacity() >= 250)
        return;
    Hand()->HideHand();
    scanProbe_->setTag(scanProbe_->getTag() + 1);
    // After 23 steps the baby is at 230 and the cream at 255 - 230 = 25; the ending below sets
    // them to 255 and 0.
    babyOnMonitor_->setOpacity(opacityPlus(babyOnMonitor_->getOpacity(), kScanOpacityStep));
    tummyCream_->setOpacity(opacityPlus(tummyCream_->getOpacity(), -kScanOpacityStep));
    float level = creamLevel_->getPercentage();
    // This half second also paces the scan, since the check above waits for it: 23 steps take at
    // least 22 * 0.5 = 11 s.
    creamLevel_->runAction(ProgressFromTo::create(0.5f, level, level - kScanCreamPercent));
    babyOnMonitor_->setVisible(true);
    if (babyOnMonitor_->getOpacity() <= kScanDoneOpacity) return;

    tummyCream_->setOpacity(0);
    babyOnMonitor_->setOpacity(255);
    Audio::player()->stopAllEffects();  // the scanner's hum ends
    Tool_Success_At(tummyCream_->getPosition(), 0.1f);
    Is_Dragging = false;
    scanProbe_->setPosition(kFar);
    scanMonitor_->runAction(Sequence::create(DelayTime::create(2.0f), MoveBy::create(1.0f, {1000 * ScreenFitX(), 0})));
    heldTool_->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { EndTool(); }),
                                          CallFunc::create([this] { Tool_Complete(); })));
    if (creamGauge_->getName() == "IN") {
        creamGauge_->stopAllActions();
        creamGauge_->setName("OUT");
        ProgressBar* bar = creamLevel_;
        // The bar is emptied only when the gauge has left the screen, at 1.7 s.
        creamGauge_->runAction(Sequence::create(DelayTime::create(1.5f),
                                                EaseBackIn::create(MoveTo::create(0.2f, Fit(-565, 583))),
                                                CallFunc::create([bar] { bar->setPercentage(0); })));
    }
}

// Used both when a task is done and when the finger lets go early. Effects stop before the exit
// sound starts, so that sound is not cut off. Current_Tool keeps its value because Tool_Complete
// and onTouchEnded read it afterwards.
void CheckUp_View::EndTool() {
    Audio::player()->stopAllEffects();
    Play_Sound("Tool_Exit.mp3");
    if (InRange(Current_Tool)) {
        int k = Current_Tool;
        Sprite* button = buttons_[k - 1];
        heldTool_->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.2f, button->getPosition()), 0.5f),
                                              Place::create(kFar)));
        std::string image = "CV_PanalTool_" + std::to_string(k) + ".png";
        // The picture returns to the button after 0.2 s, just as the held tool arrives. The lambda
        // has its own copy of the name because the local is gone by then.
        button->runAction(Sequence::create(DelayTime::create(0.2f),
                                           CallFunc::create([button, image] { button->setTexture(image); })));
    }
    Lips_Expression(1);
    Is_Dragging = false;
}

void CheckUp_View::Tool_Complete() {
    const int k = Current_Tool;
    Is_Dragging = false;
    if (InRange(k)) {
        Play_Sound("character give star.mp3");
        Right_Sign_Scale(tick_, Sign_Point, buttons_[k - 1]->getPosition(), doneMarks_[k - 1]);
        doneMarks_[k - 1]->setScale(1.0f);  // counts as done at once; it shows when the tick arrives
    }
    // Entry k opens tool k + 1: finishing tool 1 sets Tool_Open[1], which onTouchBegan checks for
    // button 2.
    if (k >= 0 && k <= kTools) Tool_Open[k] = true;
    Lips_Expression(2);
    if (k == 4) {
        // Tool 4 is the last on page 1. The hand is aimed half a second after the page turns
        // because button 5 has no place on screen before that.
        body_->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { Main_Panel_Effect(2); }),
                                          DelayTime::create(0.5f), CallFunc::create([this] { Tool_Indication(5); })));
    }
    // After the last tool this asks for 7, which is out of range and only hides the hand.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, k] { Tool_Indication(k + 1); })));
    if (k == kTools) {
        Hand()->Particle(Vec2(), 1.0f, true);
        Panel()->Level_Complatestn();
        Tasks_Done();
    } else if (InRange(k + 1)) {
        // The array counts from 0, so buttons_[k] belongs to tool k + 1.
        Hand()->UnlockParticle(buttons_[k]->getPosition(), 0.4f, false);
    }
}
