/*
 * Builds the baby care scene and runs the reactions its tools share: hints, expressions, ticks,
 * the progress bar and the clock. Build_Content makes the nodes up front and leaves many of them
 * hidden, at scale 0 or parked at kFar, so later steps just reveal or move them. A finished task
 * goes through Tool_Complete, which reads Current_Tool and Sign_Point, unlocks the next thumbnail
 * and starts the happy face and the next hint; Success_At has to set Sign_Point before that. Waits
 * are actions on nodes, so stopping a node's actions also cancels what it was about to do. Some
 * sprite tags serve as counters.
 */
#include "game/levels/baby_care/Baby_Care_View.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/baby_care/Baby_Care_Shared.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;
using namespace baby_care;


namespace {
// Has to stay above kInjuries: hand k blinks on sore spot k, while hand 5 is kept for tapping
// thumbnails.
constexpr int kHandCount = 5;
constexpr float kThumbTapScale = 1.2f;
constexpr int kHandPointDown = -90;
const Vec2 kAboveThumb(0, 30);
constexpr float kSadAfter = 8.0f;
constexpr float kHappyFor = 1.0f;
}  // namespace

Vec2 Baby_Care_View::Fit(float x, float y) { return {x * ScreenFitX(), y * ScreenFitY()}; }

bool Baby_Care_View::init() {
    return Frame_Init({.family = Touch_Family::A,
                       .handCount = kHandCount,
                       .handSlotsFromOne = true,
                       .hands = hnd_BabyCareView,
                       .panel = &stn_BabyCareView,
                       .handZ = 5,
                       .panelZ = 10,
                       .layerTag = 100});
}

// The background comes first because it lies under everything else and because Character_Create
// already starts the idle wait on Bg_.
void Baby_Care_View::Build_Content() {
    Tool_Enabled[1] = false;
    Is_Rubbing = false;
    Size win = Director::instance().getWinSize();
    Bg_ = Add_Sprite(this, "BCV_BG.png", {win.width / 2, win.height / 2});
    Bg_->setScale(ScreenFitX(), ScreenFitY());
    Character_Create();
    Main_Panel_Create();
    Other_Nodes_Create();
}

void Baby_Care_View::Character_Create() {
    // Scales position and size by the same factors, so parts drawn for one common design stay
    // aligned on screens of another shape.
    auto part = [this](const char* image, float x, float y, int z = 0) {
        Sprite* s = Add_Sprite(this, image, Fit(x, y), z);
        s->setScale(ScreenFitX(), ScreenFitY());
        return s;
    };
    Body_ = part("BCV_C_Body_Empty.png", 384, 512);
    // White and lens are added before the face at the same z, so the face is drawn over them and
    // the lid and lips over the face.
    Eye_Back_ = part("BCV_C_White.png", 384, 636);
    Eye_Ball_ = part("BCV_C_Lens.png", 384, 631);
    Face_ = part("BCV_C_Face.png", 384, 512);
    Eye_Lid_ = part("BCV_C_Close_Eye.png", 384, 512);
    Lips_ = part("BCV_C_Normal_Lip.png", 384, 512);
    Flower_ = part("BVC_C_Flower.png", 384, 349);
    Worn_Dyper_ = part("BCV_Char_Dyper.png", 384, 363, 2);
    Body_Oil_ = part("BCV_BodyOil.png", 385, 436);
    Body_Oil_->setScale(0.5f);
    Body_Oil_->setVisible(false);
    Body_Oil_->setTag(5);  // rub steps: one more per step, rubbed in at 10
    Mouth_Pecifire_ = part("BCV_Char_Use_1.png", 384, 562, 2);
    Mouth_Pecifire_->setVisible(false);
    Head_Phone_ = part("BCV_UseTool_6.png", 384, 711, 2);
    Head_Phone_->setVisible(false);
    Music_Particle_ = ParticleSystem::create("music_node_Multi.plist");
    Music_Particle_->setPosition(Fit(248, 638));
    Music_Particle_->setScaleY(0.6f);
    Music_Particle_->stopSystem();
    addChild(Music_Particle_);

    EyeBlink(Eye_Lid_);
    // Changes no texture; it starts the first wait for the sad face, so Bg_ and Lips_ must exist
    // by now.
    Lips_Expression(1);
}

void Baby_Care_View::Main_Panel_Create() {
    for (int k = 1; k <= kTools; ++k) {
        Sprite* thumb = Sprite::create(Numbered("BCV_PanalTool_%d.png", k));
        thumb->setScale(0);  // placed by Main_Panel_Effect
        addChild(thumb);
        // As a child of the thumbnail, the tick mark moves and scales with it, so it needs no
        // placing of its own when a page is laid out.
        Sprite* sign = Add_Sprite(thumb, "MCV_Right_Sign.png", {70, 140});
        sign->setScale(0);
        sign->setVisible(false);
        Thumb_[k] = thumb;
        Thumb_Sign_[k] = sign;
    }
    runAction(Sequence::create(DelayTime::create(0.5f), Calling([this] { Tool_Indication(0); })));
    scheduleOnce([this](float) { Touch_Enable(); }, 1.5f, "babycare.Touch_Enable");
}

// Creates what the tools need later. Handles count from 1 while the local point tables count from
// 0, hence the k - 1 in each loop.
void Baby_Care_View::Other_Nodes_Create() {
    const float fx = ScreenFitX(), fy = ScreenFitY();
    Size win = Director::instance().getWinSize();
    auto fitted = [fx, fy](Sprite* s) {
        s->setScale(fx, fy);
        return s;
    };

    Right_Sign_ = Add_Sprite(this, "MCV_Right_Sign.png", kFar, 5);
    Right_Sign_->setAnchorPoint({0.3f, 0});
    Right_Sign_->setScale(0);

    Dust_Bin_ = fitted(Add_Sprite(this, "BCV_DustBeen.png", Fit(34, 330)));
    Size bin = Dust_Bin_->getContentSize();
    // Placed in the bin's own coordinates, so it inherits the bin's fit. With z -1 here and -2 for
    // the back, the diaper is drawn between the back and the front of the bin.
    Bin_Dyper_ = Add_Sprite(Dust_Bin_, "BCV_Char_Dyper.png", {91, 192}, -1);
    Bin_Dyper_->setRotation(-40);
    Bin_Dyper_->setVisible(false);
    Dust_Bin_Back_ = Add_Sprite(Dust_Bin_, "BCV_DustBeenBack.png", {bin.width / 2, bin.height / 2}, -2);

    const Vec2 spots[kPowderSpots] = {{312, 476}, {428, 488}, {329, 399}, {427, 400}, {372, 449}};
    for (int k = 1; k <= kPowderSpots; ++k) {
        Powder_Spot_[k] = fitted(Add_Sprite(this, "BCV_Powder.png", Fit(spots[k - 1].x, spots[k - 1].y)));
        Powder_Spot_[k]->setVisible(false);
    }
    // The tags of the first two spots are counters for the whole set and say nothing about those
    // two spots themselves.
    Powder_Spot_[1]->setTag(0);  // spots shown
    Powder_Spot_[2]->setTag(0);  // spots rubbed away

    Popup_Back_ = fitted(Add_Sprite(this, "Common_Tranferent.png", Fit(384, 512), 4));
    Popup_Back_->setVisible(false);
    const Vec2 targets[kMakeSteps] = {{380, 409}, {155, 632}, {610, 631}};
    for (int k = 1; k <= kMakeSteps; ++k) {
        Raw_Part_[k] = fitted(Add_Sprite(this, Numbered("BVC_DyperRaw_Part_%d.png", k), Fit(384, 512), 4));
        Raw_Part_[k]->setVisible(false);
        Make_Target_[k] = Add_Sprite(this, "CloseNormal.png", Fit(targets[k - 1].x, targets[k - 1].y), 4);
        Make_Target_[k]->setScale(2);
        Make_Target_[k]->setVisible(false);
    }
    Dyper_Make_ = fitted(Add_Sprite(this, "BVC_Dyper_Make_0.png", Fit(383, 585), 4));
    Dyper_Make_->setTag(1);  // the step expected next

    const Vec2 injuries[kInjuries] = {{300, 474}, {416, 495}, {374, 442}, {493, 303}};
    const Vec2 creams[kInjuries] = {{311, 482}, {426, 503}, {379, 451}, {505, 309}};
    for (int k = 1; k <= kInjuries; ++k) {
        Injury_[k] = fitted(Add_Sprite(this, "BCV_Skin_Injury.png", Fit(injuries[k - 1].x, injuries[k - 1].y)));
        Injury_Cream_[k] = Add_Sprite(this, "BCV_Skin_InjuryCream.png", Fit(creams[k - 1].x, creams[k - 1].y));
        // Anchored at its top right corner, so that growing from scale 0 spreads the cream down
        // and to the left from a point slightly above and right of the sore spot.
        Injury_Cream_[k]->setAnchorPoint({1, 1});
        Injury_Cream_[k]->setScale(0);
        // The injury's position is already fitted, so it is taken as it is; another Fit would
        // scale it twice.
        Injury_Hint_[k] = Add_Sprite(this, "MCV_Injection_Hint.png", Injury_[k]->getPosition());
        Injury_Hint_[k]->setVisible(false);
    }
    Injury_[1]->setTag(0);  // injuries creamed

    Oil_Drop_ = fitted(Add_Sprite(this, "BCV_OilDrop.png", Fit(385, 514)));
    Oil_Drop_->setVisible(false);

    const Vec2 choices[kPacifiers] = {Fit(248, 620), Fit(548, 620), {248, 342}, {548, 342}};
    for (int k = 1; k <= kPacifiers; ++k) {
        Pecifire_Choice_[k] = Add_Sprite(this, Numbered("BCV_Panal_Specifier_%d.png", k), choices[k - 1], 4);
        Pecifire_Choice_[k]->setScale(0);
    }

    Dim_Layer_ = Add_Sprite(this, "Common_Tranferent.png", {win.width / 2, win.height / 2}, 5);
    Dim_Layer_->setOpacity(0);
    Dim_Layer_->setStartsLayer(true);  // the scene under it stands still while it fades

    // Added after Dim_Layer_ at the same z, so the clock stays bright above the darkened scene. It
    // waits off to the right until Clock_Entry_Exit brings it in.
    Timer_ = Add_Sprite(this, "MCV_Timer.png", {1000, 700}, 5);
    Size clock = Timer_->getContentSize();
    Timer_Small_Fork_ = Add_Sprite(Timer_, "MCV_Timer_Small_Fork.png", {clock.width / 2, clock.height / 2});
    // The pivot is the hand's lower end, placed at the middle of the clock, so RotateBy swings it
    // round the dial instead of spinning it on its own centre.
    Timer_Small_Fork_->setAnchorPoint({0.5f, 0});
    Timer_Static_Fork_ = Add_Sprite(Timer_, "MCV_Timer_Static_Fork.png", {clock.width / 2, clock.height / 2});

    Progress_Back_ = Add_Sprite(this, "MCV_Progress_Back.png", Fit(-565, 583));
    // The name is the bar's state, OUT or IN, and the two slide methods test it. Renaming this
    // node would leave the bar stuck.
    Progress_Back_->setName("OUT");
    Progress_Bar_ = ProgressBar::create(Sprite::create("MCV_Progress_Front.png"));
    Progress_Bar_->setMidpoint({1, 0});
    // Just the height follows the percentage, and the midpoint's y of 0 makes the bar fill from
    // the bottom up.
    Progress_Bar_->setBarChangeRate({0, 1});
    Size back = Progress_Back_->getContentSize();
    Progress_Bar_->setPosition(back.width / 2, back.height / 2);
    Progress_Bar_->setPercentage(0);
    Progress_Back_->addChild(Progress_Bar_);

    // One empty sprite serves as the carried tool. The powder particles are its child, so they
    // follow it without being moved themselves.
    Drag_Tool_ = Sprite::create();
    Drag_Tool_->setAnchorPoint({0.5f, 0});  // the tool stands above the finger
    addChild(Drag_Tool_, 5);
    Powder_Particle_ = ParticleSystem::create("Baby_Powder_Particle_1.plist");
    Powder_Particle_->setPosition(9, 32);
    Powder_Particle_->setScaleY(0.6f);
    Powder_Particle_->stopSystem();
    Drag_Tool_->addChild(Powder_Particle_);

    // Parked far away and at z -10, behind the rest of the scene.
    Hit_Area_ = fitted(Add_Sprite(this, "CloseNormal.png", kFar, -10));
    Rub_Hand_ = fitted(Add_Sprite(this, "Hand.png", kFar, 10));
}

// Lays out one page of thumbnails: n = 1 shows tools 1 to 4, n = 2 shows tools 5 and 6, and any
// other n just clears the row. All six are first shrunk and moved away, so the old page can't
// remain under the new one.
void Baby_Care_View::Main_Panel_Effect(int n) {
    for (int k = 1; k <= kTools; ++k) {
        Thumb_[k]->setScale(0);
        Thumb_[k]->setPosition(kFar);
    }
    if (n != 1 && n != 2) return;
    const int first = n == 1 ? 1 : 5, last = n == 1 ? 4 : 6;
    const float step = n == 1 ? 150.0f : 250.0f;
    const float y = 100 * ScreenFitY() - IPHONEHEIGHT;
    for (int k = first; k <= last; ++k) {
        // The fit factor applies to the first thumbnail's offset, not to the gaps. With a factor
        // of 1, page 1 stands at x = 150, 300, 450 and 600, page 2 at 250 and 500.
        Thumb_[k]->setPosition(step * ScreenFitX() + step * static_cast<float>(k - first), y);
        // Page 1 pops in 0.24 s apart from 0.24 s; page 2 at 0.48 and 0.72 s.
        float delay = 0.24f * static_cast<float>(n == 1 ? k : k - 3);
        Thumb_[k]->runAction(Sequence::create(DelayTime::create(delay), Playing("Button_Scale.mp3"),
                                              EaseBackOut::create(ScaleTo::create(0.24f, 1.0f))));
    }
}

// The wait is tied to Bg_, which is why Lips_Expression can cancel it by stopping the background's
// actions. Once sad, the lips stay so until another expression replaces them.
void Baby_Care_View::Idle_Sad_Wait() {
    Idle_Sad_After(Bg_, kSadAfter, [this] {
        Play_Sound("Girl_Idle_sad.mp3");
        Lips_->setTexture("BCV_C_Sad_Lip.png");
    });
}

// Changes the face and restarts or drops the idle wait. Cases 1 and 2 lead to a new wait; 3, 4 and
// 5 set a lasting face with no wait behind it, so the baby won't turn sad by itself until 1 or 2
// is called again.
void Baby_Care_View::Lips_Expression(int n) {
    Bg_->stopAllActions();  // a pending sad face
    // A call made during that second is dropped, not queued: a 5 sent 0.4 s after a 2 has no
    // effect. The wait cancelled above isn't lost, since the happy face starts a new one when it
    // ends.
    if (Lips_->getNumberOfRunningActions() > 0) return;  // the happy face keeps its full second
    switch (n) {
        case 1: Idle_Sad_Wait(); break;
        case 2:
            Play_Sound("Happy_1.mp3");
            Lips_->setTexture("BCV_C_Happy_Lip.png");
            // Its own end starts the next wait directly: Lips is still busy while the callback runs.
            Lips_->runAction(Sequence::create(DelayTime::create(kHappyFor), Calling([this] {
                                                  Lips_->setTexture("BCV_C_Normal_Lip.png");
                                                  Bg_->stopAllActions();
                                                  Idle_Sad_Wait();
                                              })));
            break;
        case 3: Lips_->setTexture("BCV_C_Normal_Lip.png"); break;
        case 4:
            Play_Sound("Happy_1.mp3");
            Lips_->setTexture("BCV_C_Happy_Lip.png");
            break;
        case 5: Lips_->setTexture("BCV_C_Sad_Lip.png"); break;
        default: break;
    }
}

// Points at what to pick next: 0 blinks on the worn diaper, 1 to 6 tap that thumbnail. After the
// last tool it is called with 7, which just hides hand 5.
void Baby_Care_View::Tool_Indication(int n) {
    HandK(5)->HideHand();
    HandK(1)->setLocalZOrder(5);
    if (n == 0) {
        HandK(1)->Blink(Fit(384, 363), 0, 0.1f, 1.0f, kForever);
    } else if (In(n, kTools)) {
        float delay = n == 5 ? 1.0f : 0.2f;  // thumbnail 5 is still popping in
        HandK(5)->TapEffect(Thumb_[n]->getPosition() + kAboveThumb, delay, kThumbTapScale, kForever, kHandPointDown);
    }
}

// Shows where to use tool n after clearing the hints of all hands, so two tools' hints never
// overlap. Case 2 has nothing to add and serves to clear. An n above 6 sends the player back to
// the current tool's thumbnail, for example 7 with Current_Tool 3 taps thumbnail 3.
void Baby_Care_View::Tool_Pick_Indication(int n) {
    for (int k = 1; k <= kHandCount; ++k) {
        Hand_Indication* hand = HandK(k);
        hand->HideHand();
        hand->HideArrow1();
        hand->HideRound1();
        // There are five hands but four sore spots, so the fifth pass must not index the hints.
        if (k <= kInjuries) Injury_Hint_[k]->setVisible(false);
    }
    HandK(1)->setLocalZOrder(5);
    Hand_Indication* hand = HandK(1);
    auto blinkAt = [hand](Vec2 p, int rotation = 0) { hand->Blink(p, rotation, 0.1f, 1.0f, kForever); };
    switch (n) {
        case 0: blinkAt(Dust_Bin_->getPosition()); break;
        case 1: Rub_Hint(0.1f); break;
        case 2: break;
        case 3:
            // Each sore spot's own hand blinks on it too, until the spot has its cream.
            for (int k = 1; k <= kInjuries; ++k) {
                // Full opacity marks a spot still waiting for cream; one that has begun to fade
                // gets no hint.
                if (Injury_[k]->getOpacity() != 255) continue;
                Injury_Hint_[k]->setVisible(true);
                HandK(k)->Blink(Injury_[k]->getPosition(), 0, 0.1f, 1.0f, kForever);
            }
            break;
        case 4: blinkAt(Body_Oil_->getPosition(), 30); break;
        case 5: blinkAt(Mouth_Pecifire_->getPosition()); break;
        case 6: blinkAt(Head_Phone_->getPosition()); break;
        default:
            if (n > kTools) Tool_Indication(Current_Tool);
            break;
    }
}

void Baby_Care_View::Rub_Hint(float delay) {
    // Renewed on every lift of the finger: the new hint replaces the old, or their moves add up.
    HandK(1)->HideHand();
    HandK(1)->OneWayMove(Fit(317, 437), Fit(473, 430), 0, delay, 1.0f, kForever);
}

// Call it before Tool_Complete, which passes Sign_Point on as the start of the tick's flight.
void Baby_Care_View::Success_At(Vec2 point, float particleDelay) {
    HandK(1)->Particle(point, particleDelay, false);
    Sign_Point = point;
}

// Closes the current task. The used diaper, task 0, has no thumbnail, so it skips the star sound
// and the tick but still unlocks thumbnail 1.
void Baby_Care_View::Tool_Complete() {
    const int c = Current_Tool;
    Is_Dragging = false;
    if (c >= 1) {
        Play_Sound("character give star.mp3");
        Right_Sign_Scale();
        Thumb_Sign_[c]->setScale(1);  // done at once; it shows when the tick lands
    }
    // After the last tool this writes entry 7, which is why the array has eight entries and not
    // seven.
    if (c >= 0 && c <= kTools) Tool_Enabled[c + 1] = true;
    Lips_Expression(2);
    // Tool 4 ends page 1. The general hint below comes at 1.0 s, before thumbnail 5 is in place,
    // so it is asked for again at 2.0 s, when page 2 has been laid out for half a second.
    // Thumbnail 5 is full size at 2.22 s and the tap starts at 3.0 s.
    if (c == 4) {
        Body_->runAction(Sequence::create(DelayTime::create(1.5f), Calling([this] { Main_Panel_Effect(2); }),
                                          DelayTime::create(0.5f), Calling([this] { Tool_Indication(5); })));
    }
    // Bound now: a tool picked within the second must not send the hint to a locked thumbnail.
    runAction(Sequence::create(DelayTime::create(1.0f), Calling([this, c] { Tool_Indication(c + 1); })));
    if (c == kTools) Play_Sound("BabyMusic.mp3");
    if (c < kTools) {
        HandK(5)->UnlockParticle(Thumb_[c + 1]->getPosition(), 0.4f, false);
    } else {
        HandK(5)->Particle({384, 512}, 15.0f, true);
        stn_BabyCareView->Level_Complatestn();
        Tasks_Done();
    }
}

void Baby_Care_View::Right_Sign_Scale() {
    // Task 0 has no entry in the thumbnail arrays, so the null at index 0 must not be used.
    if (!In(Current_Tool, kTools)) return;
    Scene_Frame::Right_Sign_Scale(Right_Sign_, Sign_Point, Thumb_[Current_Tool]->getPosition(),
                                  Thumb_Sign_[Current_Tool]);
}

// Does nothing if the bar is already in or on its way. The name changes at once, not on arrival,
// so repeated calls can't stack slides.
void Baby_Care_View::Progress_Slide_In(float wait) {
    if (Progress_Back_->getName() != "OUT") return;
    // Cancels a slide out still under way, together with its reset of the percentage and any clock
    // it was to start.
    Progress_Back_->stopAllActions();
    Progress_Back_->setName("IN");
    Progress_Back_->runAction(
        Sequence::create(DelayTime::create(wait), EaseBackOut::create(MoveTo::create(0.2f, Fit(65, 583)))));
}

void Baby_Care_View::Progress_Slide_Out(float wait, bool clockAfter) {
    if (Progress_Back_->getName() != "IN") return;
    Progress_Back_->stopAllActions();
    Progress_Back_->setName("OUT");
    Progress_Back_->runAction(Sequence::create(DelayTime::create(wait),
                                               EaseBackIn::create(MoveTo::create(0.2f, Fit(-565, 583))),
                                               Calling([this, clockAfter] {
                                                   // Emptied after the bar has left the screen, so the
                                                   // player doesn't see it drop to zero.
                                                   Progress_Bar_->setPercentage(0);
                                                   if (clockAfter) Clock_Entry_Exit();
                                               })));
}

// Three sequences run side by side: the dimming takes 5.2 s, the clock 7 s with its ride in and
// out, and its hand starts to turn at 1.0 s and stops at 4.5 s. Changing one duration means
// checking it against the others.
void Baby_Care_View::Clock_Entry_Exit() {
    Dim_Layer_->runAction(Sequence::create(FadeIn::create(1.0f), DelayTime::create(3.2f), FadeOut::create(1.0f)));
    Timer_->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(1.0f, Fit(700, 700))), DelayTime::create(5.0f),
                                       EaseBackIn::create(MoveTo::create(1.0f, Fit(1500, 700)))));
    Timer_Small_Fork_->runAction(Sequence::create(DelayTime::create(1.0f),
                                                  Calling([this] { Effect_Id = Play_Sound("clock_ticking.mp3"); }),
                                                  RotateBy::create(3.5f, 360), Calling([this] {
                                                      Audio::player()->stopEffect(Effect_Id);
                                                      Tool_Pick_Indication(2);
                                                  })));
}
