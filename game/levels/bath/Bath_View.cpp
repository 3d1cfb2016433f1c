/*
 * Builds the bath scene and supplies what the touch handlers share: the stage, layer coordinates,
 * hints, faces and the progress bar. Much of the state sits in node tags: the stage on Tap_Switch,
 * the rinsing phase on Bg, finished tools on the thumbnails, the bubble game on Drag_Tool. Actions
 * double as timers: Bg carries the idle wait, Lips the happy second, and Panel short gaps during
 * which new touches are ignored. Stopping or starting actions on these nodes therefore changes the
 * flow of the game as well as the picture.
 */
#include "game/levels/bath/Bath_View.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/nodes/GridNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
constexpr float kHintScale = 1.5f;
constexpr float kProgressInX = 700, kProgressOutX = 1500, kProgressY = 500;
// The panel is built this far below its resting height and Toy_Panel_Enter lifts it by the same
// amount. Toy_Tool_Done lowers it again with a literal 500, so the two have to change together.
constexpr float kToyPanelRise = 500;
constexpr float kIdleSadSeconds = 8;
constexpr float kHappySeconds = 1;
constexpr int kFirstBodyBubble = 13;  // soap bubbles below this stay parked

// 0.3 s to 1.0 s, drawn anew for each action.
float Random_Pulse_Seconds() { return 0.3f + 0.7f * static_cast<float>(Random::instance().randomReal(0, 1)); }

// Design coordinates, turned into screen positions by Fit where the tables are read.
struct Point {
    float x, y;
};

// Soap bubbles 13 to 47 over the body.
const Point kSoapBubbleAt[Bath_View::kSoapBubbles - kFirstBodyBubble] = {
    {285.7f, 455.39f},  {361.47f, 476.5f},  {280.58f, 426.6f},  {284.67f, 397.82f}, {301.06f, 374.79f},
    {322.56f, 374.79f}, {347.14f, 386.3f},  {367.62f, 393.98f}, {367.62f, 422.76f}, {367.62f, 451.55f},
    {325.63f, 356.56f}, {338.94f, 353.68f}, {366.59f, 346.0f},  {397.31f, 349.84f}, {421.89f, 362.31f},
    {393.22f, 386.3f},  {427.01f, 384.38f}, {444.42f, 380.55f}, {456.7f, 401.66f},  {463.87f, 427.56f},
    {453.63f, 449.63f}, {430.08f, 463.06f}, {399.36f, 464.02f}, {314.37f, 464.98f}, {343.04f, 465.94f},
    {384.0f, 480.34f},  {283.65f, 479.38f}, {306.18f, 502.4f},  {321.54f, 492.81f}, {346.11f, 497.61f},
    {371.71f, 504.32f}, {404.48f, 497.61f}, {423.94f, 492.81f}, {451.58f, 479.38f}, {443.39f, 503.36f},
};

// Shampoo bubbles 0 to 14 over the head.
const Point kShampooBubbleAt[Bath_View::kShampooBubbles] = {
    {294.91f, 531.19f}, {319.49f, 547.5f},  {338.94f, 589.72f}, {337.92f, 574.37f}, {366.59f, 571.49f},
    {346.11f, 553.26f}, {362.5f, 546.54f},  {385.02f, 553.26f}, {375.81f, 571.49f}, {397.31f, 551.34f},
    {417.79f, 543.66f}, {424.96f, 536.95f}, {327.68f, 531.19f}, {358.4f, 530.23f},  {387.07f, 527.35f},
};

// Water toys in their water sprite.
const Point kWaterToyAt[Bath_View::kToys] = {{177.15f, 279.8f}, {369.66f, 269.24f}, {547.84f, 279.8f}};
const Point kToyShadowAt[Bath_View::kToys] = {{75, 80}, {295, 80}, {515, 85}};

// The system is stopped before it joins the scene, so nothing is emitted until a caller uses
// resetSystem.
ParticleSystem* Stopped_Particle(Node* parent, const char* file, Vec2 pos, int z = 0) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setPosition(pos);
    p->stopSystem();
    parent->addChild(p, z);
    return p;
}

// A bubble that breathes: 1.2 and back, each half at its own random pace.
void Breathe(Node* bubble) {
    // The two times are drawn once, when the action is made, and then repeat. A bubble that got
    // 0.4 s up and 0.9 s down keeps a cycle of 1.3 s, out of step with its neighbours.
    bubble->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(Random_Pulse_Seconds(), 1.2f),
                                                             ScaleTo::create(Random_Pulse_Seconds(), 1.0f))));
}

// A drop that drips 15 points down, fades and starts again.
void Drip(Node* drop) {
    // The jump back up takes no time and comes after the fade, so it is not seen. The moves of -15
    // and +15 cancel out, which keeps the drop from creeping down over many rounds.
    drop->runAction(RepeatForever::create(Sequence::create(MoveBy::create(Random_Pulse_Seconds(), {0, -15}),
                                                           FadeOut::create(0.2f), MoveBy::create(0, {0, 15}),
                                                           FadeIn::create(0))));
}
}  // namespace

bool Bath_View::init() {
    return Frame_Init(
        {.family = Touch_Family::B, .hands = &BV_Hand, .panel = &BV_stn, .handZ = 5, .panelZ = 3, .layerTag = kLayerTag});
}

// Before the tap exists the stage reads as kStageTapOff. Set_Stage has no such fallback and needs
// Tap_Switch to be built.
int Bath_View::Stage() const { return Tap_Switch ? Tap_Switch->getTag() : kStageTapOff; }
void Bath_View::Set_Stage(int stage) { Tap_Switch->setTag(stage); }

// A position is relative to the parent, so nodes in the panel, the waters or the baby's layer go
// through world space to be comparable with touches and with Drag_Tool. A direct child, or a node
// without a parent, is returned as it stands.
Vec2 Bath_View::In_Layer(const Node* n) const {
    const Node* parent = n->getParent();
    if (!parent || parent == this) return n->getPosition();
    return convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()));
}

// The order matters. Bg comes first because Character_Create, called from Water_Create, sets the
// face through Lips_Expression, which runs its idle timer on Bg. Tub_Back must exist before
// Water_Create hangs the waters, the baby and the tap on it.
void Bath_View::Build_Content() {
    Log_Count = 1;
    Current_Tool = 0;
    Size win = Director::instance().getWinSize();
    Bg = Add_Sprite(this, "BV_Bg.png", Fit(win.width / 2, win.height / 2));
    Bg->setScale(ScreenFitX(), ScreenFitY());
    Bg->setTag(0);  // 1 once the soap is on: the shower then rinses the body

    Tub_Back = Add_Sprite(this, "BV_Tub_Back.png", {385.713f, 278.998f});
    Water_Create();

    // Without kToyPanelRise this is the height of the thumbnail row, so once risen the panel sits
    // where the thumbnails will later appear.
    Panel = Add_Sprite(this, "BV_Panel.png", {win.width / 2 * ScreenFitX(), 100 * ScreenFitY() - IPHONEHEIGHT - kToyPanelRise});
    for (int i = 1; i <= kToys; ++i) {
        const Point& p = kToyShadowAt[i - 1];
        Toy_Shadow[i] = Add_Sprite(Panel, Numbered("BV_Toy_Shadow_%d.png", i), Fit(p.x, p.y));
        Toy_Shadow[i]->setScale(0);
    }
    Main_Panel_Create();
    Other_Nodes_Create();
    Tool_Indication(1);
}

// The tub and what is in it: both waters on their wave grids, the baby between them, the tap.
void Bath_View::Water_Create() {
    auto waves = [] { return RepeatForever::create(Waves::create(5, Size(15, 10), 5, 5, true, false)); };
    Back_Grid = GridNode::create();
    Tub_Back->addChild(Back_Grid);
    Back_Grid->runAction(waves());
    Back_Water = Add_Sprite(Back_Grid, "BV_Tub_Back_Water.png", {368, 52});
    Back_Water->setScaleX(0);  // grows with the filling
    auto waterToy = [](Node* water, int i) {
        Sprite* toy = Add_Sprite(water, Numbered("BV_Water_Toy_%d.png", i), {});
        toy->setOpacity(150);
        toy->setVisible(false);
        return toy;
    };
    Water_Toy[1] = waterToy(Back_Water, 1);
    Water_Toy[3] = waterToy(Back_Water, 3);

    // Made between the two waters because siblings are drawn in the order they are added: the
    // front water and then the tub's front cover the baby, and the back water lies behind it.
    Character_Create();
    auto hidden = [this](const char* image, Vec2 at) {
        Sprite* s = Add_Sprite(Char_Layer, image, at);
        s->setVisible(false);
        return s;
    };
    // One loop serves both sets, and the continue ends the shampoo half after kShampooBubbles.
    // Each node starts hidden with its action already running, so showing it later is enough to
    // see it move.
    for (int k = 0; k < kSoapBubbles; ++k) {
        Breathe(Soap_Bubble[k] = hidden("BV_Soap_Bubble.png", kFar));
        Drip(Body_Drop[k] = hidden("BV_Water_Drop.png", {}));
        if (k >= kShampooBubbles) continue;
        Breathe(Shampoo_Bubble[k] = hidden("BV_Shampoo_Bubble.png", {}));
        Drip(Head_Drop[k] = hidden("BV_Water_Drop.png", {}));
    }
    // Needs each bubble and drop from the loop above, as it places them all.
    Bubble_Position();

    Front_Grid = GridNode::create();
    Tub_Back->addChild(Front_Grid);
    Front_Grid->runAction(waves());
    Front_Water = Add_Sprite(Front_Grid, "BV_Tub_Front_Water.png", {368, 52});
    Front_Water->setScaleX(0);
    Tap_Particle = Stopped_Particle(Tub_Back, "Bath_Tap_Particle.plist", Fit(159.74f, 393.02f));
    Water_Toy[2] = waterToy(Front_Water, 2);
    // Waits until here because toy 2 belongs to the front water, made just above. As children of
    // the waters the toys rise and widen with them.
    for (int i = 1; i <= kToys; ++i) Water_Toy[i]->setPosition(Fit(kWaterToyAt[i - 1].x, kWaterToyAt[i - 1].y));

    Size tub = Tub_Back->getContentSize();
    Tub_Front = Add_Sprite(Tub_Back, "BV_Tub_Front.png", {tub.width / 2, tub.height / 2});
    Tap = Add_Sprite(Tub_Back, "BV_Tub_Tap.png", Fit(102.4f, 391.1f));
    Tap_Switch = Add_Sprite(Tub_Back, "BV_Tub_Tap_Switch.png", Fit(43.01f, 319.14f));
    Set_Stage(kStageTapOff);
}

void Bath_View::Character_Create() {
    Char_Layer = Layer::create();
    Char_Layer->setPosition(0, 0);
    Tub_Back->addChild(Char_Layer);
    const Vec2 at(370, 320);
    Eye_Back = Add_Sprite(Char_Layer, "BV_Ch_Eyeback.png", at);
    Eye_Ball = Add_Sprite(Char_Layer, "BV_Ch_Eyeball.png", at);
    Body = Add_Sprite(Char_Layer, "BV_Character_Body_1.png", {370, 330});
    Face = Add_Sprite(Char_Layer, "BV_Character_Face.png", at);
    Lips = Add_Sprite(Char_Layer, "EV_Character_Lips_Exp_1.png", at);
    Eye_Lid = Add_Sprite(Char_Layer, "BV_Ch_EB.png", at);
    EyeBlink(Eye_Lid);
    Lips_Expression(1);
}

void Bath_View::Bubble_Position() {
    // The table starts at the first body bubble: bubble 13 takes entry 0 and bubble 47 entry 34.
    for (int k = kFirstBodyBubble; k < kSoapBubbles; ++k) {
        const Point& p = kSoapBubbleAt[k - kFirstBodyBubble];
        Soap_Bubble[k]->setPosition(Fit(p.x, p.y));
    }
    for (int k = 0; k < kShampooBubbles; ++k)
        Shampoo_Bubble[k]->setPosition(Fit(kShampooBubbleAt[k].x, kShampooBubbleAt[k].y));
    // Follows the loops above because each drop copies the place of its bubble. The drops of the
    // parked soap bubbles are thus parked with them.
    for (int k = 0; k < kSoapBubbles; ++k) Body_Drop[k]->setPosition(Soap_Bubble[k]->getPosition());
    for (int k = 0; k < kShampooBubbles; ++k) Head_Drop[k]->setPosition(Shampoo_Bubble[k]->getPosition());
}

void Bath_View::Main_Panel_Create() {
    const float y = 100 * ScreenFitY() - IPHONEHEIGHT;
    for (int i = 1; i <= kThumbs; ++i) {
        // Thumbnails stand 150 apart: with a ScreenFitX of 1 the first is at 90, the second at 240
        // and the third at 390.
        Thumb[i] = Add_Sprite(this, Numbered("BV_Thumb_%d.png", i), {90 * ScreenFitX() + 150.0f * static_cast<float>(i - 1), y});
        Thumb[i]->setScale(0);
        // A tag of -1 means the tool still has to be used; Tool_Indication(4) points at the first
        // thumbnail that carries it.
        Thumb[i]->setTag(-1);
        Thumb_Sign[i] = Add_Sprite(Thumb[i], "MCV_Right_Sign.png", {70, 140});
        Thumb_Sign[i]->setScale(0);
        Thumb_Sign[i]->setVisible(false);
    }
    Blank_Slot = Add_Sprite(this, "Commom_Blank_button.png", {90 * ScreenFitX(), y});
    Blank_Slot->setVisible(false);
}

void Bath_View::Other_Nodes_Create() {
    Shampoo_Spread = Add_Sprite(this, "BV_Shampoo_Spread.png", Fit(375.81f, 590.13f));
    Shampoo_Spread->setScale(0);

    // One sprite without an image stands in for whatever is held; picking something up gives it
    // the texture. It lies above the thumbnails, and its tag of -1 says that no bubble game is
    // running.
    Drag_Tool = Sprite::create();
    addChild(Drag_Tool, 4);
    Drag_Tool->setTag(-1);
    // Made while the tool has no image, so they sit at their offsets from its corner.
    Size half(Drag_Tool->getContentSize().width / 2, Drag_Tool->getContentSize().height / 2);
    Blast_Particle = Stopped_Particle(this, "Bv_Bubble_Blast.plist", {});

    Progress_Back = Add_Sprite(this, "MCV_Progress_Back.png", Fit(kProgressOutX, kProgressY));
    Progress_Bar = ProgressBar::create(Sprite::create("MCV_Progress_Front.png"));
    // A midpoint at the bottom with change in height alone makes the bar fill upwards: at 50
    // percent the lower half shows in full width.
    Progress_Bar->setMidpoint({1, 0});
    Progress_Bar->setBarChangeRate({0, 1});
    Size back = Progress_Back->getContentSize();
    Progress_Bar->setPosition(back.width / 2, back.height / 2);
    Progress_Bar->setPercentage(0);
    Progress_Back->addChild(Progress_Bar);

    Shower_Particle = Stopped_Particle(Drag_Tool, "BV_Shower_Particle.plist", Vec2(half.width, half.height) + Vec2(45, 1115), -1);
    // Grouped particles travel with their emitter, so the water stays with the shower head while
    // the finger moves it.
    Shower_Particle->setPositionType(ParticleSystem::PositionType::Grouped);
    Soap_Particle = Stopped_Particle(Drag_Tool, "Soap_Particle.plist", Vec2(half.width, half.height) + Vec2(70, 50), -1);
    Soap_Particle->setDuration(1.3f);
    Soap_Particle->setScale(0.7f);
    Soap_Particle->setRotation(90);
    Soap_Particle->setPositionType(ParticleSystem::PositionType::Grouped);

    Bubble_Label = Label::create("Tap On The Bubble", "debussy.ttf", 50);
    Bubble_Label->setTextColor(Color3B{255, 255, 0});
    Bubble_Label->setOutline(Color3B{150, 70, 0}, 4);  // yellow alone does not read on the pale tiles
    Bubble_Label->setPosition(Fit(384, 718.3f));
    Bubble_Label->setScale(0);
    addChild(Bubble_Label);

    const Point splashAt[2] = {{224, 300}, {559, 300}};
    for (int i = 1; i <= 2; ++i) {
        Splash[i] = Stopped_Particle(this, "Baby_Water_Splash.plist", Fit(splashAt[i - 1].x, splashAt[i - 1].y));
        Splash[i]->setPositionType(ParticleSystem::PositionType::Grouped);
    }
    // Drawn above Drag_Tool, which is at 4, and parked far off until a tool is finished.
    Right_Sign = Add_Sprite(this, "MCV_Right_Sign.png", kFar, 5);
    Right_Sign->setAnchorPoint({0.3f, 0});
    Right_Sign->setScale(0);
}

// The panel's sequence lasts 1.0 + 1.24 = 2.24 s, and the last toy is up at 1.72 + 0.24 = 1.96 s.
// Touches therefore stay shut until the toys are ready, and Tool_Indication(3) reads the shadow's
// place when the panel is at rest.
void Bath_View::Toy_Panel_Enter() {
    Audio::player()->playEffect("Panel_Entry.mp3");
    Panel->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(1.0f, {0, kToyPanelRise})), DelayTime::create(1.24f),
                                      CallFunc::create([this] { Tool_Indication(3); })));
    const float delays[kToys] = {1.24f, 1.48f, 1.72f};
    for (int i = 1; i <= kToys; ++i) {
        Toy_Shadow[i]->runAction(Sequence::create(DelayTime::create(delays[i - 1]),
                                                  CallFunc::create([] { Audio::player()->playEffect("Button_Scale.mp3"); }),
                                                  EaseBackOut::create(ScaleTo::create(0.24f, 1.2f))));
    }
}

void Bath_View::Progress_In_Out(int n) {
    if (n == 1) {
        // Already in: keep what the tool has done so far.
        if (Progress_Back->getPositionX() == kProgressInX) return;
        Progress_Bar->setPercentage(0);
        Progress_Back->runAction(EaseBackOut::create(MoveTo::create(0.4f, Fit(kProgressInX, kProgressY))));
    } else if (n == 2) {
        if (Progress_Back->getPositionX() == kProgressOutX) return;
        Progress_Bar->setPercentage(100);
        Progress_Back->runAction(EaseBackIn::create(MoveTo::create(0.4f, Fit(kProgressOutX, kProgressY))));
    }
}

void Bath_View::Add_Progress(float n) { Progress_Bar->setPercentage(Progress_Bar->getPercentage() + n); }
float Bath_View::Progress() const { return Progress_Bar->getPercentage(); }

// The hand is hidden first, so a case that finds nothing to point at leaves it hidden. After the
// last toy, for instance, case 3 meets no visible shadow and shows no hand.
void Bath_View::Tool_Indication(int n) {
    Hand_Indication* hand = Hand();
    hand->HideHand();
    switch (n) {
        case 1: hand->TapEffect(Fit(85, 327), 1, kHintScale, kForever, 40); break;
        case 2: Toy_Panel_Enter(); break;
        case 3:
            for (int i = 1; i <= kToys; ++i) {
                if (!Toy_Shadow[i]->isVisible()) continue;
                hand->TapEffect(In_Layer(Toy_Shadow[i]) + Vec2(-40, 40), 1, kHintScale, kForever, 200);
                break;
            }
            break;
        case 4:
            // The rub has no thumbnail to fetch; its own hint is case 12.
            if (Stage() == kStageRub) break;
            for (int i = 1; i <= kThumbs; ++i) {
                if (Thumb[i]->getTag() != -1) continue;
                hand->TapEffect(Thumb[i]->getPosition() + Vec2(0, 40), 1, kHintScale, kForever, 230);
                break;
            }
            break;
        case 5: hand->TapEffect(Fit(396.29f, 381.51f), 0, kHintScale, kForever, 200); break;  // the tummy
        case 6: hand->TapEffect(Fit(377.86f, 655), 0, kHintScale, kForever, 230); break;      // the head
        case 12: hand->TowWayMove(Fit(310.58f, 585.65f), Fit(445.8f, 585.13f), 230, 1, 1, kForever); break;
        // Where the soap, the shower and the towel go, rubbing like the shampoo (where the finger
        // holds each: the shower's water falls from its head above the hand).
        case 7: hand->TowWayMove(Fit(290, 420), Fit(450, 420), 230, 0.5f, 1, kForever); break;
        case 8:
            if (Bg->getTag() == 1)
                hand->TowWayMove(Fit(340, 300), Fit(490, 300), 230, 0.5f, 1, kForever);  // the body
            else
                hand->TowWayMove(Fit(372, 415), Fit(465, 415), 230, 0.5f, 1, kForever);  // the head
            break;
        case 9: hand->TowWayMove(Fit(372, 350), Fit(372, 590), 230, 0.5f, 1, kForever); break;
        case 13: {
            Sprite* first = Bubble_With_Tag(1);
            // The test for 255 lets the stop be arranged once, however often Bubble_Create asks.
            // Moving on to 254 marks it as pending.
            if (!first || first->getOpacity() != 255) break;
            first->setOpacity(254);
            // Run on Panel so that touches are held off until the bubble has stopped. Its growth
            // takes at most 0.2 + 0.2 = 0.4 s, the same as this wait.
            Panel->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([this] { Bubble_Hint(1); })));
            break;
        }
        default: break;
    }
}

// A toy just picked up: the hand taps at its place in the water, as at its shadow before.
void Bath_View::Toy_Place_Hint(int toy) {
    Hand()->HideHand();
    Hand()->TapEffect(In_Layer(Water_Toy[toy]) + Vec2(-40, 40), 0.3f, kHintScale, kForever, 200);
}

// The first bubble of the game stops where it is and the hand taps at it.
void Bath_View::Bubble_Hint(int tag) {
    Sprite* first = Bubble_With_Tag(tag);
    if (!first || (tag != 1 && Drag_Tool->getTag() != 1)) {  // later ones only while the game is on
        // Cleared only for the bubble this call was about, so Bubble_Create may choose another
        // without losing a newer choice.
        if (tag == Hinted_Bubble) Hinted_Bubble = 0;
        return;
    }
    first->setOpacity(253);
    // This drops the flight and the RemoveSelf at its end as well, so the bubble hangs there until
    // it is popped or given a new action.
    first->stopAllActions();
    // Frozen before its growth had quite ended it could never be popped.
    if (first->getScaleX() < 1) first->setScale(1);
    Hint_Point = first->getPosition();
    Hand()->HideHand();
    Hand()->TapEffect(Hint_Point + Vec2(10, 0), 0, kHintScale, kForever, 0);
}

void Bath_View::Lips_Expression(int n) {
    Bg->stopAllActions();  // a pending sad face
    // The happy face runs its second to the end; its own end does not restart the idle timer.
    if (Lips->getNumberOfRunningActions() > 0) return;
    Lips->stopAllActions();
    switch (n) {
        case 1:
            Idle_Sad_After(Bg, kIdleSadSeconds, [this] {
                Audio::player()->playEffect("Girl_Idle_sad.mp3");
                Lips->setTexture("EV_Character_Lips_Exp_3.png");
            });
            break;
        case 2:
            // The tick depends on Sign_Point, Current_Tool and the stage as they are now, so
            // callers set Sign_Point beforehand. A second call within the happy second returns
            // above and gives neither tick nor sound.
            Right_Sign_Scale();
            Audio::player()->playEffect(Numbered("Happy_%d.mp3", Random::instance().randomInt(2, 2)));
            Body_Expression();
            Lips->setTexture("EV_Character_Lips_Exp_2.png");
            Lips->runAction(Sequence::create(DelayTime::create(kHappySeconds), CallFunc::create([this] {
                                                 Lips->setTexture("EV_Character_Lips_Exp_1.png");
                                                 Lips_Expression(1);
                                             })));
            break;
        // This face and the two below leave the idle timer stopped. A touch uses 3 while the
        // finger is busy, and the lift calls 1 to start the wait again.
        case 3: Lips->setTexture("EV_Character_Lips_Exp_1.png"); break;
        case 4: Lips->setTexture("EV_Character_Lips_Exp_2.png"); break;
        case 5: Lips->setTexture("EV_Character_Lips_Exp_3.png"); break;
        default: break;
    }
}

void Bath_View::Body_Expression() {
    // The images run 1, 2, 3, 2, 1, so the movement ends on the resting body.
    Body->runAction(Animate::create(Animation::create({"BV_Character_Body_1.png", "BV_Character_Body_2.png",
                                                       "BV_Character_Body_3.png", "BV_Character_Body_2.png",
                                                       "BV_Character_Body_1.png"},
                                                      0.1f, 5)));
    for (int i = 1; i <= 2; ++i) {
        ParticleSystem* splash = Splash[i];
        splash->runAction(Repeat::create(
            Sequence::create(DelayTime::create(0.3f), CallFunc::create([splash] { splash->resetSystem(); })), 5));
    }
}

// The tick goes from Sign_Point to the thumbnail of the current tool. After the bubble game
// Current_Tool is 1, which passes the tests below, and the tick lands on the first thumbnail.
void Bath_View::Right_Sign_Scale() {
    const int c = Current_Tool;
    // No tick for the toys, for the shampoo before it is rubbed in, nor for the first shower.
    if (c < 1 || c > kThumbs) return;
    if (c == 2 && (Stage() == kStageSoap || Stage() == kStageRub)) return;
    if (c == 4 && Bg->getTag() != 1) return;
    Scene_Frame::Right_Sign_Scale(Right_Sign, Sign_Point, Thumb[c]->getPosition(), Thumb_Sign[c]);
}

void Bath_View::View_Done() {
    BV_stn->Level_Complatestn();
    Size win = Director::instance().getWinSize();
    BV_Hand->Particle({win.width / 2, win.height / 2}, 0.1f, true);
}

// The name has to be checked too, because other children of the layer use the same small tags:
// Drag_Tool has tag 1 during the game, and so has a finished thumbnail. The cast relies on the
// name being given to sprites alone. A bubble that was popped or has floated off gives nullptr.
Sprite* Bath_View::Bubble_With_Tag(int tag) const {
    for (Node* c : getChildren())
        if (c->getTag() == tag && c->getName() == "Bubble") return static_cast<Sprite*>(c);
    return nullptr;
}

// The sprite is moved out of sight and keeps its image, angle and tag for the next pick-up to
// replace.
void Bath_View::Put_Away_Drag_Tool() { Drag_Tool->setPosition(kFar); }

void Bath_View::Eye_Blink_Restart() {
    // Stopped first so that two blinks do not run on the lid at once.
    Eye_Lid->stopAllActions();
    EyeBlink(Eye_Lid);
}

// One id is remembered, that of the latest effect. A loop has to be stopped before the next
// Play_Effect, or Stop_Effect can no longer reach it.
void Bath_View::Play_Effect(const char* sound, bool loop) { Effect_Id = Audio::player()->playEffect(sound, loop); }
void Bath_View::Stop_Effect() { Audio::player()->stopEffect(Effect_Id); }

// Plays the sound unless Panel is busy, then keeps Panel busy for the gap, so calls on each finger
// move do not pile up sounds. The result tells whether it played. A new touch that begins within
// the gap is ignored too.
bool Bath_View::Rub_Sound(const char* sound, float gapSeconds) {
    if (Panel->getNumberOfRunningActions() > 0) return false;
    Play_Effect(sound);
    Panel->runAction(DelayTime::create(gapSeconds));
    return true;
}

Rect Bath_View::Drag_Box() const { return Box_In_Layer(Drag_Tool); }

// Both boxes must be in layer coordinates, as Drag_Box gives them.
bool Bath_View::Meets(const Node* target, const Rect& toolRect) const {
    return Box_In_Layer(target).intersectsRect(toolRect);
}
