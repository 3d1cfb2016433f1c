/*
 * Builds the examination scene, lays the tool buttons out on two pages and turns touches into tool
 * calls. A touch on an open button picks a tool, moves feed it until it clears Is_Dragging, and a
 * release while that flag is still set sends it back. Running actions double as locks: while
 * heldTool_, tick_, a button or lips_ has one, the code here refuses new input for it, so even an
 * empty delay matters. Progress lives in Tool_Open, the scale of the done marks and the tags and
 * names of nodes.
 */
#include "game/levels/checkup/CheckUp_View.h"

#include <cstdlib>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
constexpr float kHandTapScale = 1.2f;
constexpr int kHandPointDown = -90;
const Vec2 kHandAboveButton(0, 30);
}  // namespace

// Uses the same two factors as the background's scale, so design points stay on the same spot of
// the picture when it is stretched.
Vec2 CheckUp_View::Fit(float x, float y) { return {x * ScreenFitX(), y * ScreenFitY()}; }

// Starts with the box in the parent's space and applies one parent transform after another until
// it reaches this layer. A direct child such as chestArea_ needs no step, tummyCream_ needs one
// through the character layer. Without this, boxes from different parents could not be compared.
Rect CheckUp_View::Box_In_Layer(const Node* n) const {
    Rect box = n->getBoundingBox();
    for (const Node* p = n->getParent(); p && p != this; p = p->getParent())
        box = p->getNodeToParentTransform().applyRect(box);
    return box;
}

bool CheckUp_View::init() {
    return Frame_Init({.family = Touch_Family::A, .hands = &hnd_CheckupView, .panel = &stn_checkupView});
}

void CheckUp_View::Build_Content() {
    // Button k checks entry k - 1, so this entry opens tool 1 from the start.
    Tool_Open[0] = true;
    Size win = Director::instance().getWinSize();
    background_ = Add_Sprite(this, "MCV_Bg.png", {win.width / 2, win.height / 2});
    background_->setScale(ScreenFitX(), ScreenFitY());
    // Needs background_ to exist already, because its call to Lips_Expression runs the idle timer
    // on that sprite.
    Character_Create();
    Main_Panel_Create();
    Other_Nodes_Create();
}

void CheckUp_View::Character_Create() {
    character_ = Layer::create();
    // Keep the layer at the origin: the hints and the tick take positions of its children as if
    // they were positions in this scene.
    character_->setPosition(0, 0);
    addChild(character_, 0);
    body_ = Add_Sprite(character_, "MCV_Body_Dress.png", Fit(404.39f, 327.11f));
    face_ = Add_Sprite(character_, "MCV_Face.png", Fit(372.62f, 687.88f));
    tummyCream_ = Add_Sprite(character_, "MCV_Tummy_Cream.png", Fit(380.25f, 317.16f));
    tummyCream_->setScale(0.2f);
    tummyCream_->setVisible(false);
    tummyCream_->setTag(2);  // stroke counter: 2 + strokes, done above 9
    // Lips, eyes and hair all sit at the face's position, so where they show on it depends on the
    // layout of their images.
    Vec2 facePos = face_->getPosition();
    lips_ = Add_Sprite(character_, "MCV_Lips_1.png", facePos);
    eyes_ = Add_Sprite(character_, "MCV_EyeClose.png", facePos);
    hair_ = Add_Sprite(character_, "MCV_Hair.png", facePos);
    EyeBlink(eyes_);
    Lips_Expression(1);
}

void CheckUp_View::Main_Panel_Create() {
    for (int k = 1; k <= kTools; ++k) {
        Sprite* button = Add_Sprite(this, Numbered("CV_PanalTool_%d.png", k), kFar);
        button->setScale(0);
        Sprite* mark = Add_Sprite(button, "MCV_Right_Sign.png", {70, 140});
        // Scale 0 means "not done yet": onTouchBegan refuses a button whose mark has any other
        // scale.
        mark->setScale(0);
        mark->setVisible(false);
        buttons_[k - 1] = button;
        doneMarks_[k - 1] = mark;
    }
    // The page is laid out before the hand is aimed, since the buttons wait at kFar until then.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                   Main_Panel_Effect(1);
                                   Hand_Indication* hand = Hand();
                                   hand->HideHand();
                                   hand->setLocalZOrder(5);
                                   hand->TapEffect(buttons_[0]->getPosition() + kHandAboveButton, 0.2f,
                                                   kHandTapScale, kForever, kHandPointDown);
                               })));
    // By 1.5 s button 1 has popped in (0.5 + 0.24 + 0.24 = 0.98 s), and it is the only one open at
    // that time.
    scheduleOnce([this](float) { Touch_Enable(); }, 1.5f, "checkup.Touch_Enable");
}

void CheckUp_View::Main_Panel_Effect(int page) {
    // Clears both pages first, so a page number other than 1 or 2 leaves the panel empty.
    for (Sprite* b : buttons_) {
        b->setScale(0);
        b->setPosition(kFar);
    }
    if (page != 1 && page != 2) return;
    int first = page == 1 ? 1 : 5, last = page == 1 ? 4 : 6;
    float step = page == 1 ? 150.0f : 250.0f;
    float y = (100 - IPHONEHEIGHT) * ScreenFitY();
    for (int k = first; k <= last; ++k) {
        Sprite* b = buttons_[k - 1];
        // With a fit factor of 1, page 1 puts its buttons at x = 150, 300, 450 and 600, page 2 at
        // 250 and 500.
        b->setPosition(step * ScreenFitX() + step * static_cast<float>(k - first), y);
        // Page 1 starts its buttons at 0.24, 0.48, 0.72 and 0.96 s, page 2 at 0.48 and 0.72 s. A
        // button cannot be picked while this sequence runs.
        float delay = 0.24f * static_cast<float>(page == 1 ? k : k - 3);
        b->runAction(Sequence::create(DelayTime::create(delay),
                                      CallFunc::create([] { Audio::player()->playEffect("Button_Scale.mp3"); }),
                                      EaseBackOut::create(ScaleTo::create(0.24f, 1.0f))));
    }
}

void CheckUp_View::Lips_Expression(int type) {
    // Comes before the busy check, so even a call that is then refused cancels a pending sad face.
    background_->stopAllActions();  // the idle timer
    // The one-second happy face is not interrupted (nor, from its own end, restarted).
    if (lips_->getNumberOfRunningActions() > 0) return;
    auto happySound = [] {
        // The remainder is 0, 1 or 2, so the giggle plays about two times in three.
        bool giggle = static_cast<unsigned>(std::rand()) % 3 != 0;
        Audio::player()->playEffect(giggle ? "giggle1.mp3" : "Girl_Happy 2.mp3");
    };
    switch (type) {
        case 1:
            // The face stays as it is for now; only the timer for the sad one starts.
            Idle_Sad_After(background_, 8.0f, [this] {
                Audio::player()->playEffect("Girl_Idle_sad.mp3");
                lips_->setTexture("MCV_Lips_3.png");
            });
            break;
        case 2:
            happySound();
            lips_->setTexture("MCV_Lips_2.png");
            // The delay is also the lock checked at the top: for this second other calls cannot
            // change the face. Case 4 runs no action, so the next call can replace its face.
            lips_->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                                  lips_->setTexture("MCV_Lips_1.png");
                                                  Lips_Expression(1);
                                              })));
            break;
        case 3: lips_->setTexture("MCV_Lips_1.png"); break;
        case 4:
            happySound();
            lips_->setTexture("MCV_Lips_2.png");
            break;
        case 5: lips_->setTexture("MCV_Lips_3.png"); break;
        default: break;
    }
}

void CheckUp_View::Tool_Indication(int k) {
    Hand_Indication* hand = Hand();
    // Hiding comes before the range check, so a number outside 1 to 6 is a way to clear the hint.
    hand->HideHand();
    hand->setLocalZOrder(5);
    if (!InRange(k)) return;
    float delay = k == 5 ? 1.0f : 0.2f;  // tool 5 waits for page 2 to pop in
    hand->TapEffect(buttons_[k - 1]->getPosition() + kHandAboveButton, delay, kHandTapScale, kForever,
                    kHandPointDown);
}

// Points at the place where the picked tool is to be used. Tool 4 gets no hint because the drip
// runs without the child.
void CheckUp_View::Tool_Pick_Indication(int k) {
    Hand_Indication* hand = Hand();
    hand->HideHand();
    hand->HideArrow1();
    hand->HideRound1();
    auto blinkAt = [hand](Vec2 p) { hand->Blink(p, 0, 0.1f, 1.0f, kForever); };
    switch (k) {
        case 1: blinkAt(chestArea_->getPosition()); break;
        case 2: blinkAt(mouthArea_->getPosition()); break;
        case 3: Tool_Indication(Current_Tool); break;
        case 5:
        case 6: blinkAt(tummyCream_->getPosition()); break;
        default: break;
    }
}

void CheckUp_View::Other_Nodes_Create() {
    float fu = ScreenFitUniform();
    tick_ = Add_Sprite(this, "MCV_Right_Sign.png", kFar, 5);
    tick_->setAnchorPoint({0.3f, 0});
    tick_->setScale(0);

    // The display, monitors and drip stand wait beyond the right edge and the cream gauge beyond
    // the left; the tools slide them in when needed.
    heartDisplay_ = Add_Sprite(this, "MCV_Heart_Circle.png", Fit(1500, 700));
    Size hs = heartDisplay_->getContentSize();
    heart_ = Add_Sprite(heartDisplay_, "MCV_Heart.png", {hs.width / 2, hs.height / 2});

    pressureMonitor_ = Add_Sprite(this, "CV_UseTool_3.png", Fit(1608, 529));
    pressureMonitor_->setScale(fu);
    pressureMonitor_->setTag(0);  // measurement step, 0 when none is under way
    pressureReading_ = Label::create("000", "digital-7.ttf", 50);
    pressureReading_->setTextColor(Color3B::black());
    pressureReading_->setPosition(162, 200);
    pressureMonitor_->addChild(pressureReading_);
    // A child of the scene, not of the monitor, so its box can be tested against the touch point
    // directly. In return it needs its own move whenever the monitor slides.
    pressureButton_ = Add_Sprite(this, "CV_UseTool_Button_1.png", Fit(1658, 517));
    pressureButton_->setScale(fu);

    dripStand_ = Add_Sprite(this, "CV_UseTool_4.png", Fit(1606, 494));
    dripStand_->setScale(fu);
    dripLevel_ = ProgressBar::create(Sprite::create("CV_UseTool_4_1.png"));
    // With this midpoint and change rate only the height varies, measured from the bottom edge, so
    // the level sinks as the percentage falls.
    dripLevel_->setMidpoint({1, 0});
    dripLevel_->setBarChangeRate({0, 1});
    dripLevel_->setPercentage(100);
    dripLevel_->setPosition(192, 527);
    dripStand_->addChild(dripLevel_);

    scanMonitor_ = Add_Sprite(this, "CV_Monitore.png", Fit(1646, 362));
    scanMonitor_->setScale(fu);
    // Has to agree with the starting position, as the gauge's name below does. The tools compare
    // the exact spelling, which is "Out" here and "OUT" there.
    scanMonitor_->setName("Out");
    babyOnMonitor_ = Add_Sprite(scanMonitor_, "CV_BabyMonitore.png", {113, 157});
    babyOnMonitor_->setScale(1.0f);
    babyOnMonitor_->setAnchorPoint({0.5f, 1});
    babyOnMonitor_->setName("Hide");
    babyOnMonitor_->setOpacity(0);

    creamGauge_ = Add_Sprite(this, "MCV_Progress_Back.png", Fit(-565, 583));
    creamGauge_->setName("OUT");
    creamLevel_ = ProgressBar::create(Sprite::create("MCV_Progress_Front.png"));
    creamLevel_->setMidpoint({1, 0});
    creamLevel_->setBarChangeRate({0, 1});
    creamLevel_->setPercentage(0);
    Size gs = creamGauge_->getContentSize();
    creamLevel_->setPosition(gs.width / 2, gs.height / 2);
    creamGauge_->addChild(creamLevel_);

    // Invisible touch areas behind the background; only their boxes count.
    auto area = [this](Vec2 pos) {
        Sprite* a = Add_Sprite(this, "CloseNormal.png", pos, -1);
        a->setScale(ScreenFitX(), ScreenFitY());
        return a;
    };
    chestArea_ = area(Fit(385.42f, 543.29f));
    mouthArea_ = area(Fit(376, 657));
    // Unlike the two areas above, the probes follow the finger: tools 5 and 6 move them on each
    // drag step before testing, so this starting point does not matter.
    creamProbe_ = area(Fit(376, 657));
    scanProbe_ = area(Fit(376, 657));
    scanProbe_->setTag(0);  // scan steps

    // One empty sprite serves all dragged tools and changes its texture at each pick. Its anchor
    // at the bottom centre puts the picture above the finger.
    heldTool_ = Sprite::create();
    heldTool_->setAnchorPoint({0.5f, 0});
    addChild(heldTool_, 1);
    heldReading_ = Label::create("", "debussy.ttf", 15);
    heldReading_->setTextColor(Color3B::white());
    heldReading_->setPosition(92, 20);
    heldTool_->addChild(heldReading_);
}

// Returns true even when nothing is picked; the other two handlers rely on Is_Dragging to ignore
// such touches.
bool CheckUp_View::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    // A tool or the tick mark still on its way: nothing else until it is done.
    if (heldTool_->getNumberOfRunningActions() > 0 || tick_->getNumberOfRunningActions() > 0) return true;
    // During a blood-pressure measurement only the pump button counts.
    if (pressureMonitor_->getTag() != 0) {
        if (pressureButton_->getBoundingBox().containsPoint(p)) BloodPresure_Tool();
        return true;
    }
    for (int k = 1; k <= kTools; ++k) {
        Sprite* b = buttons_[k - 1];
        // A button counts only when it has finished moving, the tool before it is done and its own
        // task is not.
        if (!b->getBoundingBox().containsPoint(p) || b->getNumberOfRunningActions() > 0 || !Tool_Open[k - 1] ||
            doneMarks_[k - 1]->getScaleX() != 0)
            continue;
        TAP_SOUND();
        Lips_Expression(3);
        Tool_Pick_Indication(k);
        // Both values are set before Tool_Start because the blood-pressure and drip tools clear
        // Is_Dragging there. Set afterwards, the flag would stay on with nothing held.
        Current_Tool = k;
        Is_Dragging = true;
        if (Tool_Start(k)) {
            b->setTexture("CM_Button_Common.png");
            heldTool_->setPosition(p);
            heldTool_->setTexture(Numbered("CV_UseTool_%d.png", k));
            heldReading_->setString("");  // the thermometer's reading goes with the thermometer
        }
        break;
    }
    return true;
}

bool CheckUp_View::Tool_Start(int k) {
    switch (k) {
        // Tools 3 and 4 run by taps or by time, so nothing follows the finger and the button keeps
        // its picture.
        case 3: BloodPresure_Tool(); return false;
        case 4: Drip_Tool(); return false;
        case 5: Creame_Tool(Tool_Step::Pick); return true;
        case 6: BabyChekck_Tool(Tool_Step::Pick); return true;
        default: return true;
    }
}

void CheckUp_View::onTouchMoved(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (!Is_Dragging) return;
    // The held tool moves before the tool call, since tools 1 and 2 test its box at the new place.
    heldTool_->setPosition(p);
    switch (Current_Tool) {
        case 1: Stetoscope_Tool(); break;
        case 2: Thermometer_Tool(); break;
        case 5: Creame_Tool(Tool_Step::Move); break;
        case 6: BabyChekck_Tool(Tool_Step::Move); break;
        default: break;
    }
}

void CheckUp_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    // A finished tool has already cleared the flag, so its release ends here. For tools 5 and 6 an
    // early release loses no progress: strokes, opacity and gauge level stay in their nodes for
    // the next pick.
    if (!Is_Dragging) return;
    // Let go before its task was done: back to its button, and the hand points there again.
    EndTool();
    Hand_Indication* hand = Hand();
    hand->HideHand();
    hand->HideArrow1();
    hand->HideRound1();
    // Current_Tool still names the tool just returned, so the hand points at its button.
    Tool_Indication(Current_Tool);
    Lips_Expression(1);
    Is_Dragging = false;
}
