/*
 * Drives a drag-and-tap game with Tool_Step as its state: a touch is read according to the step,
 * and a successful drop or tap moves the step on. Build_Content lays out the table, glass, mixer
 * and waiting tools, then starts Tool_Come after one second. One sprite, Drag_Item, carries
 * whatever the finger holds, and each drop method runs a timed sequence on it that ends by
 * bringing the next tool or hint. A running action on Drag_Item or Mixer_Base marks the scene as
 * busy and holds back new touches. The juice bar's sequence closes the scene through PopUp_Remove.
 */
#include "game/levels/kitchens/BEV_AppleJuice_View.h"

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/ad/Kalvendrix.h"

using namespace eng;

namespace {
constexpr int kLayerTag = 400;
constexpr int kBabyFeedingBackground = 2;
const Vec2 kToolsWaitBy(-1000, 0);  // tools wait off the left edge until they slide in
// The stream runs this long in both pours. The rising milk and the filling juice bar have their
// own 2.0f durations, so a change here has to be made there as well to keep liquid and stream
// together.
constexpr float kPourSeconds = 2.0f;
constexpr float kHintScale = 1.2f;
constexpr int kPointDown = -90;

// Stops the emitter right after creating it, so nothing flows until a drop method calls
// resetSystem. At z 10 the stream is drawn over the carried item, which sits at z 5.
ParticleSystem* stream(Node* parent, const char* file, Vec2 pos) {
    ParticleSystem* s = ParticleSystem::create(file);
    s->setPosition(pos);
    s->stopSystem();
    parent->addChild(s, 10);
    return s;
}
}  // namespace

bool BEV_AppleJuice_View::init() {
    return Frame_Init({.family = Touch_Family::A,
                       .hands = &hnd_AppleJuice,
                       .panel = &stn_AppleJuice,
                       .handZ = 5,
                       .panelZ = 10,
                       .hideBannerInstead = true,
                       .layerTag = kLayerTag});
}

void BEV_AppleJuice_View::Build_Content() {
    Tool_Step = 1;
    const float fx = ScreenFitX(), fy = ScreenFitY();
    Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    // Hands the sprite back so that the call can wrap Add_Sprite. Parts placed inside the glass
    // and the mixer are not fitted themselves, because they inherit their parent's scale.
    auto fitted = [fx, fy](Sprite* s) {
        s->setScale(fx, fy);
        return s;
    };
    Background = fitted(Add_Sprite(this, which_JuiceBG == kBabyFeedingBackground ? "BEV_PopUp_BG.png" : "XJ_Bg.png", centre));
    Sprite* table = fitted(Add_Sprite(this, "CM_Table.png", centre));
    const Vec2 spoons[] = {{383, 81}, {611, 98}, {630, 250}};
    for (int i = 1; i <= 3; ++i) fitted(Add_Sprite(this, Numbered("CM_Spoon_%d.png", i), Fit(spoons[i - 1].x, spoons[i - 1].y)));

    Glass_Sprite = fitted(Add_Sprite(this, "BEV_AJ_Glass_1.png", Fit(414, 297)));
    Size gs = Glass_Sprite->getContentSize();
    const Vec2 inGlass(gs.width / 2, gs.height / 2);
    // The juice bar is added between these two glass pictures, so with equal z order the liquid is
    // drawn between them.
    Add_Sprite(Glass_Sprite, "BEV_AJ_Glass_3.png", inGlass);
    Juice_Bar = ProgressBar::create(Sprite::create("BEV_AJ_Glass_Juice_Big.png"));
    // A midpoint y of 0 pins the bar to its bottom edge, and a change rate of 0 in x and 1 in y
    // keeps the full width while the height follows the percentage. At 50 percent the lower half
    // shows.
    Juice_Bar->setMidpoint({1, 0});
    Juice_Bar->setBarChangeRate({0, 1});
    Juice_Bar->setPercentage(0);
    Juice_Bar->setPosition(inGlass);
    Glass_Sprite->addChild(Juice_Bar);
    Add_Sprite(Glass_Sprite, "BEV_AJ_Glass_2.png", inGlass);

    Mixer_Base = fitted(Add_Sprite(this, "BEV_AJ_Mixer_Base.png", Fit(652, 639)));
    Mixer_Switch = Add_Sprite(Mixer_Base, "BEV_AJ_Mixer_On.png", {115, 49});
    // The name holds the switch's state and not its picture: "OFF" goes with the
    // BEV_AJ_Mixer_On.png texture. Step 4 changes both together.
    Mixer_Switch->setName("OFF");
    Mixer_Back = Add_Sprite(Mixer_Base, "BEV_AJ_Mixer_Back_Part.png", {112, 233});
    Mixer_Milk = Add_Sprite(Mixer_Base, "BEV_AJ_MIlk.png", {102, 248});
    // Milk, fruit and cap already stand in the mixer but start unseen, by zero scale or zero
    // opacity. The drop methods then reveal them with actions instead of creating sprites.
    Mixer_Milk->setScale(0);
    Mixer_Fruit = Add_Sprite(Mixer_Base, "BEV_AJ_Ani_Apple_1.png", {102, 288});
    Mixer_Fruit->setOpacity(0);
    Mixer_Front = Add_Sprite(Mixer_Base, "BEV_AJ_Mixer_Front_Part.png", {112, 233});
    Mixer_Cap = Add_Sprite(Mixer_Base, "BEV_AJ_Mixer_Cap.png", {109, 279});
    Mixer_Cap->setOpacity(0);

    // Entry 0 is a filler, so that tool numbers 1 to 3 index this table and Tool_Item directly.
    const Vec2 toolAt[kTools + 1] = {{}, {320, 609}, {258, 589}, {242, 595}};
    for (int i = 1; i <= kTools; ++i) {
        Sprite* tool = fitted(Add_Sprite(this, Numbered("BEC_AJ_Tool_%d.png", i), Fit(toolAt[i].x, toolAt[i].y)));
        // The shift is applied after fitting, and Tool_Come moves by its exact negative, so a tool
        // ends on its fitted place whatever the screen size.
        tool->setPosition(tool->getPosition() + kToolsWaitBy);
        tool->setVisible(false);
        Tool_Item[i] = tool;
    }
    // An invisible target box over the jar: hiding a sprite does not change its bounding box, and
    // the doubled scale makes the drop easier to hit.
    Drop_Area = Add_Sprite(this, "CloseNormal.png", Fit(617, 805), -10);
    Drop_Area->setScale(fx * 2, fy * 2);
    Drop_Area->setVisible(false);
    Drag_Item = Sprite::create();
    // The finger holds the bottom middle of the picture, so the carried item stands above it.
    Drag_Item->setAnchorPoint({0.5f, 0});
    addChild(Drag_Item, 5);
    Milk_Particle = stream(this, "waterPouring1.plist", Fit(612, 842));
    Milk_Particle->setStartColor({1, 1, 1, 1});
    Milk_Particle->setEndColor({1, 1, 1, 1});
    Juice_Particle = stream(this, "waterPouring4.plist", Fit(382, 412));

    table->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { Tool_Come(Tool_Step); })));
}

void BEV_AppleJuice_View::Tool_Come(int index) {
    // Slot 0 of Tool_Item is null, so an index outside 1 to 3 must stop here.
    if (index < 1 || index > kTools) return;
    // The banner, hidden when the kitchen opened, comes back with the second tool.
    if (++Tool_Come_Count == 2) Kalvendrix::showBannerAdsTop();
    Audio::player()->playEffect("Tool_Exit.mp3");
    // The tool was hidden in Build_Content, so Show has to come before the slide. While the slide
    // runs, onTouchBegan refuses the tool. The hint is asked for at tool 1's place whichever tool
    // came in.
    Tool_Item[index]->runAction(Sequence::create(Show::create(), MoveBy::create(0.5f, -kToolsWaitBy),
                                                 CallFunc::create([this] { Tool_Indication(1); })));
}

// Maps a hint number to a place on the screen. The old hand is hidden before the lookup, so an
// unknown type still clears it. Numbers 1 to 3 need not match the current step, as Tool_Come
// passes 1 for each tool.
void BEV_AppleJuice_View::Tool_Indication(int type) {
    hnd_AppleJuice->HideHand();
    Vec2 at;
    switch (type) {
        case 1:
        case 2:
        case 3: at = Tool_Item[type]->getPosition(); break;
        case 4: at = {637, 565}; break;  // the switch
        case 5: at = Drop_Area->getPosition(); break;
        case 6: at = {629, 709}; break;  // the jar
        default: return;
    }
    hnd_AppleJuice->TapEffect(at, 0.2f, kHintScale, kForever, 0);
}

bool BEV_AppleJuice_View::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    // An item that is still flying, pouring or leaving blocks new picks, since the same sprite
    // will carry the next one. The touch is claimed all the same.
    if (Drag_Item->getNumberOfRunningActions() > 0) return true;
    Hand_Indication* hand = hnd_AppleJuice;
    switch (Tool_Step) {
        case 1:
        case 2:
        case 3: {
            Sprite* tool = Tool_Item[Tool_Step];
            // A tool can be taken only while it rests on the table: it is hidden while carried and
            // has an action running while it slides in or waits to reappear.
            if (!tool->getBoundingBox().containsPoint(p) || !tool->isVisible() || tool->getNumberOfRunningActions() > 0)
                break;
            TAP_SOUND();
            hand->HideHand();
            Is_Dragging = true;
            Drag_Item->setTexture(Numbered("BEC_AJ_UseTool_%d.png", Tool_Step));
            Drag_Item->setPosition(p);
            tool->setVisible(false);
            hand->HideHand();
            hand->TapEffect(Drop_Area->getPosition() + Vec2(0, 30), 0, kHintScale, kForever, kPointDown);
            break;
        }
        case 4: {
            // The switch is a child of the mixer, so its box is in the mixer's coordinates and the
            // touch point has to be converted before the test.
            Vec2 inMixer = Mixer_Base->convertToNodeSpace(convertToWorldSpace(p));
            if (!Mixer_Switch->getBoundingBox().containsPoint(inMixer) || Mixer_Base->getNumberOfRunningActions() > 0)
                break;
            TAP_SOUND();
            Tool_Step = 5;  // before the mixer starts: a second tap finds step 5
            hand->HideHand();
            if (Mixer_Switch->getName() == "OFF") {
                Mixer_Switch->setTexture("BEV_AJ_Mixer_Off.png");
                Mixer_Switch->setName("ON");
                Mixer_Start();
            }
            break;
        }
        case 5:
            // The cap that Cap_Tool left, invisible, on the jar.
            if (!Drag_Item->getBoundingBox().containsPoint(p) || Drag_Item->getOpacity() != 0 ||
                Mixer_Base->getNumberOfRunningActions() > 0)
                break;
            TAP_SOUND();
            hand->HideHand();
            Tool_Step = 6;
            // The jar's own cap vanishes as the carried copy in the same place turns opaque and
            // flies off. Drag_Item has to be opaque again anyway, because it carries the full jar
            // in step 6, and its flight blocks touches until the cap is gone.
            Mixer_Cap->setOpacity(0);
            Drag_Item->runAction(Sequence::create(FadeTo::create(0, 255), MoveTo::create(0.5f, {1200, 723}),
                                                  CallFunc::create([this] { Tool_Indication(6); })));
            break;
        case 6:
            if (!Mixer_Base->getBoundingBox().containsPoint(p) || Mixer_Base->getNumberOfRunningActions() > 0) break;
            TAP_SOUND();
            hand->HideHand();
            Is_Dragging = true;
            Drag_Item->setTexture("BEV_AJ_Mixer_Filled.png");
            Drag_Item->setPosition(p);
            Mixer_Hide();  // the jar is lifted off the base
            hand->HideHand();
            hand->TapEffect(Glass_Sprite->getPosition() + Vec2(0, 30), 0, kHintScale, kForever, kPointDown);
            break;
        default: break;
    }
    return true;
}

// Steps 4 and 5 are plain taps that do not set Is_Dragging, so they have no branch here.
void BEV_AppleJuice_View::onTouchMoved(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    if (Drag_Item->getNumberOfRunningActions() > 0 || !Is_Dragging) return;
    Drag_Item->setPosition(p);
    switch (Tool_Step) {
        case 1: Milk_Tool(); break;
        case 2: ApplePlate_Tool(); break;
        case 3: Cap_Tool(); break;
        case 6: JuicePour_Tool(); break;
        default: break;
    }
}

// Boxes are compared in parent coordinates, so `target` must be a direct child of the layer, as
// Drag_Item is. Clearing Is_Dragging also makes onTouchEnded return early; otherwise lifting the
// finger would send the item back and cut off the pouring sound.
bool BEV_AppleJuice_View::Dropped_On(Node* target) {
    if (!Drag_Item->getBoundingBox().intersectsRect(target->getBoundingBox())) return false;
    Is_Dragging = false;
    ++Tool_Step;
    hnd_AppleJuice->HideHand();
    return true;
}

void BEV_AppleJuice_View::Milk_Tool() {
    if (!Dropped_On(Drop_Area)) return;
    Drag_Item->runAction(Sequence::create(MoveTo::create(0.2f, {376, 914}), RotateTo::create(0.2f, 80),
                                          CallFunc::create([this] {
                                              Milk_Particle->resetSystem();
                                              Audio::player()->playEffect("pour_milk.mp3");
                                          }),
                                          DelayTime::create(kPourSeconds), CallFunc::create([this] { Milk_Particle->stopSystem(); }),
                                          RotateTo::create(0.2f, 0), MoveTo::create(0.2f, {1500, 914}),
                                          CallFunc::create([this] { Tool_Come(2); })));
    // The milk rises in the jar.
    Mixer_Milk->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(2.0f, 1)));
    hnd_AppleJuice->Particle(Drop_Area->getPosition(), 2.4f, false);
}

// The plate is tilted at 0.4 s, when its picture changes and the apples turn visible. They fall 40
// units in 0.5 s, from y 288 to 248, which is the height of the milk. The plate waits for that
// fall before it leaves.
void BEV_AppleJuice_View::ApplePlate_Tool() {
    if (!Dropped_On(Drop_Area)) return;
    Drag_Item->runAction(Sequence::create(MoveTo::create(0.2f, {407, 773}), RotateTo::create(0.2f, 40),
                                          CallFunc::create([this] { Drag_Item->setTexture("BEC_AJ_Tool_2_1.png"); }),
                                          DelayTime::create(0.5f), RotateTo::create(0.2f, 0),
                                          MoveTo::create(0.2f, {1500, 773}), CallFunc::create([this] { Tool_Come(3); })));
    // The apples drop into the jar.
    Mixer_Fruit->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0, 255),
                                            CallFunc::create([] { Audio::player()->playEffect("fruit put in jar.mp3"); }),
                                            MoveBy::create(0.5f, {0, -40})));
    hnd_AppleJuice->Particle(Drop_Area->getPosition(), 1.0f, false);
}

void BEV_AppleJuice_View::Cap_Tool() {
    if (!Dropped_On(Drop_Area)) return;
    // The held cap stays on the jar, invisible: the tap target of step 5.
    Drag_Item->runAction(Sequence::create(MoveTo::create(0.2f, {613, 723}), FadeTo::create(0, 0),
                                          CallFunc::create([this] { Tool_Indication(4); })));
    // Waits out the 0.2 s move, so the jar's own cap appears at the moment the carried one turns
    // transparent.
    Mixer_Cap->runAction(Sequence::create(DelayTime::create(0.2f),
                                          CallFunc::create([] { Audio::player()->playEffect("put Tap button.mp3"); }),
                                          FadeTo::create(0, 255)));
    hnd_AppleJuice->Particle(Drop_Area->getPosition(), 1.0f, false);
}

void BEV_AppleJuice_View::Mixer_Start() {
    // The shake is relative to the mixer's fitted scale.
    const float fx = Mixer_Base->getScaleX(), fy = Mixer_Base->getScaleY();
    // Both targets are absolute: a fitted scale of 0.8 dips to 0.72 and comes back to 0.8. Six
    // shakes of 0.4 s with 0.2 s before and after keep Mixer_Base busy for 2.8 s, and step 5
    // ignores taps for that long.
    auto shake = Sequence::create(ScaleTo::create(0.2f, 0.9f * fx, 0.9f * fy), ScaleTo::create(0.2f, fx, fy));
    Mixer_Base->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { JuiceAnimation(); }),
                                           CallFunc::create([] { Audio::player()->playEffect("mixer_sound.mp3"); }),
                                           Repeat::create(shake, 6), ScaleTo::create(0.2f, fx, fy), CallFunc::create([this] {
                                               // Cuts the mixer sound at the end of the shaking,
                                               // together with any other effect still playing.
                                               Audio::player()->stopAllEffects();
                                               Tool_Step = 5;
                                           }),
                                           CallFunc::create([this] { Tool_Indication(5); })));
}

// The milk fades in one second, the time that five frames of 0.2 s take to turn the fruit into
// juice.
void BEV_AppleJuice_View::JuiceAnimation() {
    Mixer_Milk->runAction(FadeTo::create(1.0f, 0));
    std::vector<std::string> frames;
    for (int i = 1; i <= 5; ++i) frames.push_back(Numbered("BEV_AJ_Ani_Juice_Animation_%d.png", i));
    Mixer_Fruit->runAction(Animate::create(Animation::create(frames, 0.2f)));
}

// The target here is the glass and not Drop_Area. The bar fills from 0.4 s to 2.4 s along with the
// stream, and the scene closes at 4.4 s, after the jar has left at 2.8 s. The step is 7 by then,
// which no touch case handles.
void BEV_AppleJuice_View::JuicePour_Tool() {
    if (!Dropped_On(Glass_Sprite)) return;
    Drag_Item->runAction(Sequence::create(MoveTo::create(0.2f, {535, 499}), RotateTo::create(0.2f, -60),
                                          CallFunc::create([this] {
                                              Juice_Particle->resetSystem();
                                              Audio::player()->playEffect("pour_milk.mp3");
                                          }),
                                          DelayTime::create(kPourSeconds), CallFunc::create([this] {
                                              Juice_Particle->stopSystem();
                                              Drag_Item->setTexture("BEV_AJ_Mixer_Back_Part.png");  // the empty jar
                                          }),
                                          RotateTo::create(0.2f, 0), MoveTo::create(0.2f, {1500, 499})));
    Juice_Bar->runAction(Sequence::create(DelayTime::create(0.4f), ProgressFromTo::create(2.0f, 0, 100),
                                          DelayTime::create(2.0f), CallFunc::create([this] { PopUp_Remove(); })));
    hnd_AppleJuice->Particle({384, 512}, 2.4f, true);
}

void BEV_AppleJuice_View::Mixer_Show() {
    for (Sprite* s : {Mixer_Back, Mixer_Front, Mixer_Fruit}) s->setVisible(true);
}

// Mixer_Milk is left out because mixing has already faded it to zero. The base stays visible,
// since the jar returns to it if the pour is broken off.
void BEV_AppleJuice_View::Mixer_Hide() {
    for (Sprite* s : {Mixer_Back, Mixer_Front, Mixer_Fruit}) s->setVisible(false);
}

void BEV_AppleJuice_View::PopUp_Remove() {
    // Set before the pop, so the scene underneath can already read the result when it takes over.
    View_Done_Check = true;
    Director::instance().popScene();
}

// Gets past the Is_Dragging check only when the finger lifts before the item met its target. The
// step has not moved on, so the same item can be picked up again.
void BEV_AppleJuice_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    if (!Is_Dragging) return;
    Is_Dragging = false;
    Audio::player()->stopAllEffects();
    if (Tool_Step == 6) {
        // The jar parts reappear only after the carried jar has flown back and been put away at
        // kFar, so two jars are not seen at once.
        Drag_Item->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.2f, Mixer_Base->getPosition()), 0.5f),
                                              Place::create(kFar), CallFunc::create([this] { Mixer_Show(); }),
                                              CallFunc::create([this] { Tool_Indication(6); })));
    } else if (Tool_Step >= 1 && Tool_Step <= kTools) {
        Sprite* tool = Tool_Item[Tool_Step];
        Drag_Item->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.2f, tool->getPosition()), 0.5f),
                                              Place::create(kFar),
                                              CallFunc::create([this] { Tool_Indication(Tool_Step); })));
        // The delay equals the flight time of Drag_Item, so the tool reappears as its carried copy
        // arrives.
        tool->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    }
}
