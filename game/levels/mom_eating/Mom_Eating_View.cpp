/*
 * Sets up the feeding scene and turns touches into courses. A tap on a food button either brings
 * the plate at once or first pushes a popup, whose result Popup_Return reads from View_Done_Check;
 * a dragged piece that reaches the mouth goes to Eat_Piece. Input is gated by the plate's tag (-1
 * away, 1 on the table), by Is_Dragging and by running actions on the plate, the lips or the
 * touched node, so a new action on one of these also blocks touches. Bg carries the idle-face
 * timer, and stopping its actions cancels the sad face.
 */
#include "game/levels/mom_eating/Mom_Eating_View.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/kitchens/BEV_AppleJuice_View.h"
#include "game/levels/kitchens/Milk_Popup.h"
#include "game/levels/mom_eating/Mom_Sandwich_Popup.h"

using namespace eng;

namespace {
constexpr int kLayerTag = 1000;
constexpr int kPopupActionTag = 1001;  // the pick -> push -> return sequence on the layer
constexpr float kPopupFadeSeconds = 0.5f;
constexpr float kIdleFaceSeconds = 8.0f;
// Mom_Eating_Food.cpp resets the pieces to its own constant of this value; change both together.
constexpr float kFoodScale = 1.15f;
}  // namespace

bool Mom_Eating_View::init() {
    return Frame_Init({.family = Touch_Family::B,
                       .hands = &MEV_Hand,
                       .panel = &MEV_stn,
                       .handZ = 5,
                       .panelZ = 5,
                       .panelFirst = true,
                       .layerTag = kLayerTag});
}

void Mom_Eating_View::Build_Content() {
    Current_Food = 1;
    Size win = Director::instance().getWinSize();
    Bg = Add_Sprite(this, "MCV_Bg.png", {win.width / 2, win.height / 2});
    Character_Create();
    Main_Panel_Create();
    Plate_Create();
    // Button 5 starts at 5 x 0.24 = 1.2 s and is full size at 1.44 s, so the hand comes just after
    // the last button.
    Course_Hint(1.5f);
}

// The hand taps the first course not yet eaten (after each course too, so the next one is found).
void Mom_Eating_View::Course_Hint(float delay) {
    for (int t = 1; t <= kTypes; ++t) {
        if (Food_Done[t]) continue;
        MEV_Hand->HideHand();
        MEV_Hand->TapEffect(Food_Button[t]->getPosition() + Vec2(-25, 40), delay, 1.4f, kForever, 260);
        return;
    }
}

// The hand from a piece still on the plate to the mouth, where a piece is eaten; shown again after
// each piece and after a piece let go short of the mouth.
void Mom_Eating_View::Food_Hint(float delay, int skip) {
    const int t = Current_Food;
    for (int k = 1; k <= Food_Count[t]; ++k) {
        Sprite* food = Plate_Food[t][k];
        // Eaten pieces end hidden at scale 0. A skip of 0 leaves out none, as pieces count from 1.
        if (k == skip || !food->isVisible() || food->getScaleX() == 0) continue;
        MEV_Hand->HideHand();
        // Starts from the home, not the present position, because the piece may still be sliding
        // in or going back.
        MEV_Hand->OneWayMove(Food_Home[t][k], Mouth_Centre(), 120, delay, 1.5f, kForever);
        return;
    }
}

void Mom_Eating_View::Character_Create() {
    Char_Layer = Layer::create();
    addChild(Char_Layer, 0);
    Body = Add_Sprite(Char_Layer, "MCV_Body_Dress.png", Fit(404.39f, 327.11f));
    Face = Add_Sprite(Char_Layer, "MCV_Face.png", Fit(372.62f, 700));
    Vec2 face = Face->getPosition();
    Lips = Add_Sprite(Char_Layer, "MCV_Lips_1.png", face);
    Eye_Lid = Add_Sprite(Char_Layer, "MCV_EyeClose.png", face);
    Hair = Add_Sprite(Char_Layer, "MCV_Hair.png", face);
    EyeBlink(Eye_Lid);
    Lips_Expression(1);
}

void Mom_Eating_View::Main_Panel_Create() {
    for (int i = 1; i <= kTypes; ++i) {
        float x = 85 * ScreenFitX() + 150.0f * static_cast<float>(i - 1);
        float y = 100 * ScreenFitY() - IPHONEHEIGHT;
        Sprite* b = Add_Sprite(this, Numbered("MEV_Button_%d.png", i), {x, y});
        // Scale 0 also keeps the button from being picked before its turn, as onTouchBegan tests
        // for it.
        b->setScale(0);
        b->runAction(Sequence::create(DelayTime::create(0.24f * static_cast<float>(i)),
                                      CallFunc::create([] { Audio::player()->playEffect("Button_Scale.mp3"); }),
                                      EaseBackOut::create(ScaleTo::create(0.24f, 1.0f))));
        Food_Button[i] = b;
    }
}

void Mom_Eating_View::Plate_Create() {
    // Must equal kOffTable in Mom_Eating_Food.cpp: Plate_In_Out slides by that distance, and with
    // another value the first course would stop beside its home.
    const Vec2 off(500, 0);
    Plate = Add_Sprite(this, "MEV_Plate_Use.png", Fit(671.74f, 270) + off);
    const Vec2 pieces[kMaxPieces + 1] = {{}, {630, 290}, {700, 290}, {630, 240}, {700, 240}};
    for (int t = 1; t <= kTypes; ++t)
        for (int k = 1; k <= Food_Count[t]; ++k)
            Food_Home[t][k] = t == Pieces ? Fit(pieces[k].x, pieces[k].y) : Fit(671.74f, 270);
    for (int t = 1; t <= kTypes; ++t) {
        for (int k = 1; k <= Food_Count[t]; ++k) {
            Sprite* food = Add_Sprite(this, Numbered("MEV_Plate_Item_%d.png", t), Food_Home[t][k] + off);
            food->setScale(kFoodScale);
            Plate_Food[t][k] = food;
        }
        if (!Is_Glass(t)) continue;
        Sprite* glass = Plate_Food[t][1];
        Size gs = glass->getContentSize();
        Vec2 centre(gs.width / 2, gs.height / 2);
        Liquid[t] = ProgressBar::create(Sprite::create(Numbered("MEV_Liquid_%d.png", t)));
        // Midpoint y 0 with a change rate of (0, 1) makes the bar shrink downwards only, as a
        // glass empties. Being a child of the glass, it follows the drag and the tilt.
        Liquid[t]->setMidpoint({1, 0});
        Liquid[t]->setBarChangeRate({0, 1});
        Liquid[t]->setPercentage(100);
        Liquid[t]->setPosition(centre);
        glass->addChild(Liquid[t]);
        Glass_Top[t] = Add_Sprite(glass, "MEV_Glass_Up.png", centre, 1);
    }
    Sprite* juice = Plate_Food[Juice][1];
    Size js = juice->getContentSize();
    Straw = Add_Sprite(juice, "MEV_Straw.png", Vec2(js.width / 2, js.height / 2) + Vec2(0, 25));
}

void Mom_Eating_View::Lips_Expression(int n) {
    // Done even when n is then dropped: the reaction still running starts the idle timer again at
    // its end.
    Bg->stopAllActions();  // a pending sad face
    if (Lips->getNumberOfRunningActions() > 0) return;  // a reaction is still showing
    Lips_Face(n);
}

void Mom_Eating_View::Lips_Reaction_End(int next) {
    // Called from the reaction's own last step: it counts as running still, so skip the busy test.
    Bg->stopAllActions();
    Lips_Face(next);
}

// Expressions 2, 6 and 7 run an action on Lips and so count as busy; 1 and 3 run none there and
// can be replaced at once. A number without a case keeps the picture and starts no idle timer,
// though Lips_Expression has already stopped the old one.
void Mom_Eating_View::Lips_Face(int n) {
    AudioPlayer* audio = Audio::player();
    switch (n) {
        case 1:
            Idle_Sad_After(Bg, kIdleFaceSeconds, [this] {
                Lips->setTexture("MCV_Lips_3.png");
                Audio::player()->playEffect("Girl_Idle_sad.mp3");
            });
            break;
        case 2:
            audio->playEffect(Random::instance().next() % 3 != 0 ? "giggle1.mp3" : "Girl_Happy.mp3");
            Lips->setTexture("MCV_Lips_2.png");
            Lips->runAction(Sequence::create(DelayTime::create(1.3f), CallFunc::create([this] {
                                                 // Set here because expression 1 only starts the idle
                                                 // timer and leaves the present picture alone.
                                                 Lips->setTexture("MCV_Lips_1.png");
                                                 Lips_Reaction_End(1);
                                             })));
            break;
        case 3:
            Lips->setTexture("MCV_Lips_1.png");
            Lips_Face(1);
            break;
        case 6: {
            audio->playEffect("eat.mp3");
            // Three frames of 0.2 s played three times take 1.8 s, the delay Eat_Piece gives to
            // the next hint.
            Animation* chew = Animation::create(
                {"MEV_Lips_Animation_1.png", "MEV_Lips_Animation_2.png", "MCV_Lips_1.png"}, 0.2f, 3);
            Lips->runAction(Sequence::create(Animate::create(chew), CallFunc::create([this] { Lips_Reaction_End(3); })));
            break;
        }
        case 7:
            audio->playEffect("Char_drink.mp3");
            Lips->setTexture("MCV_Lips_2.png");
            Lips->runAction(Sequence::create(DelayTime::create(1.3f), CallFunc::create([this] { Lips_Reaction_End(3); })));
            break;
        default: break;
    }
}

Rect Mom_Eating_View::Mouth_Rect() const {
    Vec2 m = Mouth_Centre();
    return {m.x - 10, m.y - 10, 20, 20};
}

Vec2 Mom_Eating_View::Mouth_Centre() const {
    Rect lips = Box_In_Layer(Lips);
    return {lips.midX(), lips.midY()};
}

// The sequence itself serves as the flag: it leaves the layer when it ends, so there is nothing to
// reset.
bool Mom_Eating_View::Popup_Pending() const { return getActionByTag(kPopupActionTag) != nullptr; }

bool Mom_Eating_View::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    // Each path returns true, so the moves and the end of an ignored touch still arrive and are
    // recorded.
    if (Plate->getNumberOfRunningActions() > 0 || Lips->getNumberOfRunningActions() > 0) return true;
    // A second button while a popup is on its way would serve a course twice.
    if (Plate->getTag() == -1 && !Popup_Pending()) {
        for (int i = 1; i <= kTypes; ++i) {
            Sprite* b = Food_Button[i];
            if (!b->getBoundingBox().containsPoint(p) || b->getNumberOfRunningActions() > 0 || b->getScaleX() == 0)
                continue;
            Food_Pick(i);
            break;
        }
    }
    // A pick of Pieces or Burger has just set the tag to 1 within this same touch. Its pieces are
    // now sliding in, and the test for running actions below keeps the touch from grabbing one.
    if (Is_Dragging || Plate->getTag() != 1) return true;
    for (int k = 1; k <= Food_Count[Current_Food]; ++k) {
        Sprite* food = Plate_Food[Current_Food][k];
        if (!food->getBoundingBox().containsPoint(p) || food->getNumberOfRunningActions() > 0 ||
            food->getScaleX() == 0)
            continue;
        TAP_SOUND();
        Lips_Expression(3);
        MEV_Hand->HideHand();
        Is_Dragging = true;
        Current_Piece = k;
        break;
    }
    return true;
}

void Mom_Eating_View::Food_Pick(int t) {
    TAP_SOUND();
    Lips_Expression(3);
    MEV_Hand->HideHand();
    Current_Food = t;
    Sprite* b = Food_Button[t];
    b->runAction(Sequence::create(EaseIn::create(ScaleTo::create(0.1f, 1.1f), 1),
                                  EaseIn::create(ScaleTo::create(0.1f, 1.0f), 1)));
    if (t == Pieces || t == Burger)
        Plate_In_Out(2);
    else
        Open_Popup(t);
}

void Mom_Eating_View::Open_Popup(int t) {
    auto push = [t] {
        Scene* popup = nullptr;
        if (t == Milk) {
            popup = Milk_Popup::createScene();
        } else if (t == Juice) {
            which_JuiceBG = 0;
            popup = BEV_AppleJuice_View::createScene();
        } else {
            popup = Mom_Sandwich_Popup::createScene();
        }
        Director::instance().pushScene(TransitionFade::create(kPopupFadeSeconds, popup));
    };
    // The 1.0 s wait is longer than the 0.5 s fade, so Popup_Return can't run before the popup has
    // taken over. The rest of the wait stands still with the covered level and runs on once the
    // popup is gone.
    Action* seq = Sequence::create(DelayTime::create(0.3f), CallFunc::create(push), DelayTime::create(1.0f),
                                   CallFunc::create([this] { Popup_Return(); }));
    seq->setTag(kPopupActionTag);
    runAction(seq);
}

void Mom_Eating_View::Popup_Return() {
    Enable_touch();
    // If the flag is false, no course is served: the tag stays -1 and the buttons can be tapped
    // again.
    if (View_Done_Check) Plate_In_Out(2);
}

void Mom_Eating_View::onTouchMoved(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (!Is_Dragging) return;
    Sprite* food = Plate_Food[Current_Food][Current_Piece];
    food->setPosition(p);
    // The slightest overlap of the piece's box with the mouth is enough; its centre needn't get
    // there.
    if (food->getBoundingBox().intersectsRect(Mouth_Rect())) Eat_Piece(Current_Food, Current_Piece);
}

void Mom_Eating_View::onTouchEnded(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (Is_Dragging) {
        Sprite* food = Plate_Food[Current_Food][Current_Piece];
        // The 0.3 s return is a running action, so the piece can't be grabbed on its way; the hint
        // waits for the same time.
        food->runAction(EaseIn::create(MoveTo::create(0.3f, Food_Home[Current_Food][Current_Piece]), 1));
        Is_Dragging = false;
        Food_Hint(0.3f, 0);
    }
    logf("Mom_Eating_View", "POSX*%0.2f,POSY*%0.2f", p.x, p.y);
}
