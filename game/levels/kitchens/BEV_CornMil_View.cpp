/*
 * Plays two drags in a row, with Tool_Step going from kMilkStep through kFlakesStep to kDoneStep.
 * Tool_Come slides a tool in, onTouchBegan swaps it for Drag_Item, and onTouchMoved tests for the
 * drop on each move. A drop advances the step at once and then leaves the rest to timed sequences:
 * the milk's brings in the second tool, the flakes' closes the scene. A drag let go early flies
 * back and leaves the step as it was.
 */
#include "game/levels/kitchens/BEV_CornMil_View.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/kitchens/Baby_Eat_Common.h"

using namespace eng;
using namespace baby_eat;

namespace {
// Tools wait this far to the right, and Tool_Come moves them left by the same amount: a tool at x
// 518 waits at 1518 and ends at 518 again.
constexpr float kOffTable = 1000;
constexpr float kPourSeconds = 2.0f;
// Shared by the flight back and the wait before the tool reappears, so the two end together.
constexpr float kBackSeconds = 0.2f;

FiniteTimeAction* Calling(std::function<void()> f) { return CallFunc::create(std::move(f)); }
}  // namespace

bool BEV_CornMil_View::init() {
    return Frame_Init({.family = Touch_Family::A,
                       .hands = &hnd_CornMilk,
                       .panel = &stn_CornMilk,
                       .handZ = 5,
                       .panelZ = 10,
                       .layerTag = 500});
}

void BEV_CornMil_View::Build_Content() {
    Tool_Step = kMilkStep;
    Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    Sprite* bg = Add_Sprite(this, "BEV_PopUp_BG.png", centre);
    bg->setScale(ScreenFitX(), ScreenFitY());
    Sprite* table = Add_Sprite(this, "CM_Table.png", centre);
    table->setScale(ScreenFitX(), ScreenFitY());

    Bowl_Sprite = Add_Fitted(this, "BEV_CM_Empty_Milk_Bowl.png", {398, 344});
    Bowl_Milk = Add_Sprite(Bowl_Sprite, "BEV_CM_Milk_Liquid.png", {173, 223});
    // Milk_Tool grows the milk from zero scale and CornBowl_Tool fades the flakes in. Both are
    // children of the bowl and take on its fitted scale.
    Bowl_Milk->setScale(0);
    Bowl_Flakes = Add_Sprite(Bowl_Sprite, "BEV_CM_Cornflakes_Fill.png", {173, 223});
    Bowl_Flakes->setOpacity(0);

    Milk_Particle = ParticleSystem::create("waterPouring4.plist");
    Milk_Particle->setPosition(Fit(368, 498));
    Milk_Particle->setStartColor({1, 1, 1, 1});
    Milk_Particle->setEndColor({1, 1, 1, 1});
    Milk_Particle->stopSystem();
    addChild(Milk_Particle, 10);
    Flakes_Particle = ParticleSystem::create("cORN.plist");
    Flakes_Particle->setPosition(Fit(400, 584));
    Flakes_Particle->stopSystem();
    addChild(Flakes_Particle, 10);

    const Vec2 toolAt[3] = {{}, {518, 624}, {635, 630}};
    for (int k = 1; k <= 2; ++k) {
        Sprite* t = Add_Fitted(this, Numbered("BEC_CM_Tool_%d.png", k), toolAt[k]);
        // Shifted after fitting, so the slide back by kOffTable ends exactly on the fitted place.
        t->setPosition(t->getPosition() + Vec2(kOffTable, 0));
        t->setVisible(false);
        Tool_Item[k] = t;
    }
    Tool_Item[1]->setFlippedX(true);

    Drop_Area = Add_Fitted(this, "CloseNormal.png", {370, 421}, -10);
    // Replaces the fitted scale with twice its size, to give the hidden drop box a wider reach.
    Drop_Area->setScale(2 * ScreenFitX(), 2 * ScreenFitY());
    Drop_Area->setVisible(false);
    Drag_Item = Add_Empty(this, kFar, 5);
    Drag_Item->setAnchorPoint({0.5f, 0});

    table->runAction(Sequence::create(DelayTime::create(1.0f), Calling([this] { Tool_Come(Tool_Step); })));
}

// The index must be 1 or 2: slot 0 of Tool_Item is null and nothing is checked here.
void BEV_CornMil_View::Tool_Come(int index) {
    Play_Sound("Tool_Exit.mp3");
    // The hint always shows at the place of tool 1, on the table also when tool 2 comes in (tool
    // 2's own place is half off the screen).
    Tool_Item[index]->runAction(Sequence::create(Show::create(), MoveBy::create(0.5f, {-kOffTable, 0}),
                                                 Calling([this] { Tool_Indication(kMilkStep); })));
}

// Types 1 and 2 point at a tool and 10 at the bowl. Any other value, such as kDoneStep, just hides
// the hand.
void BEV_CornMil_View::Tool_Indication(int type) {
    Hand()->HideHand();
    if (type == kMilkStep || type == kFlakesStep)
        Hand()->TapEffect(Tool_Item[type]->getPosition() + Vec2(50, 0), 0.2f, 1.2f, kForever, 0);
    else if (type == 10)
        Hand()->TapEffect(Drop_Area->getPosition(), 0.2f, 1.2f, kForever, 0);
}

bool BEV_CornMil_View::onTouchBegan(Touch* touch, Event*) {
    Record_Touch(touch);
    // The step test also guards the array: kDoneStep is 3 and Tool_Item ends at index 2.
    if (Drag_Item->getNumberOfRunningActions() > 0 || Tool_Step > kFlakesStep) return true;
    Sprite* tool = Tool_Item[Tool_Step];
    if (!tool->getBoundingBox().containsPoint(Touch_Point) || !tool->isVisible() ||
        tool->getNumberOfRunningActions() > 0)
        return true;
    TAP_SOUND();
    Hand()->HideHand();
    Is_Dragging = true;
    Drag_Item->setTexture(Numbered("BEC_CM_UseTool_%d.png", Tool_Step));
    Drag_Item->setPosition(Touch_Point);
    tool->setVisible(false);
    // One sprite carries both tools, so the flip is set at each pick: mirrored for the carton, as
    // on the table, and plain for the box.
    Drag_Item->setFlippedX(Tool_Step == kMilkStep);
    Hand()->HideHand();
    Hand()->TapEffect(Drop_Area->getPosition(), 0.2f, 1.2f, kForever, 0);
    return true;
}

void BEV_CornMil_View::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    if (Drag_Item->getNumberOfRunningActions() > 0 || !Is_Dragging) return;
    Drag_Item->setPosition(Touch_Point);
    if (Tool_Step == kMilkStep)
        Milk_Tool();
    else if (Tool_Step == kFlakesStep)
        CornBowl_Tool();
}

// The carton tilts until 0.4 s, pours until 2.4 s and is away at 2.8 s, when the flakes are
// called. The step is already kFlakesStep during the pour, but touches wait because Drag_Item is
// busy and tool 2 is still hidden.
void BEV_CornMil_View::Milk_Tool() {
    if (!Drag_Item->getBoundingBox().intersectsRect(Drop_Area->getBoundingBox())) return;
    Is_Dragging = false;
    Tool_Step = kFlakesStep;
    Hand()->HideHand();
    Drag_Item->runAction(Sequence::create(MoveTo::create(0.2f, Fit(604, 608)), RotateTo::create(0.2f, -80),
                                          Calling([this] {
                                              Milk_Particle->resetSystem();
                                              Play_Sound("pour_milk.mp3");
                                          }),
                                          DelayTime::create(kPourSeconds), Calling([this] { Milk_Particle->stopSystem(); }),
                                          RotateTo::create(0.2f, 0), MoveTo::create(0.2f, Fit(1500, 608)),
                                          Calling([this] { Tool_Come(kFlakesStep); })));
    Bowl_Milk->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(kPourSeconds, 1)));
    Hand()->Particle(Drop_Area->getPosition(), 2.4f, false);
}

void BEV_CornMil_View::CornBowl_Tool() {
    // The box is carried tilted.
    Drag_Item->setTexture("BEC_CM_UseTool_2.png");
    // Turned before the test because the bounding box follows the rotation, so the tilted box is
    // what has to meet the bowl.
    Drag_Item->setRotation(-40);
    if (!Drag_Item->getBoundingBox().intersectsRect(Drop_Area->getBoundingBox())) return;
    Is_Dragging = false;
    Tool_Step = kDoneStep;
    Hand()->HideHand();
    // The pour ends at 2.4 s and the box is away at 2.8 s. Three more seconds leave the filled
    // bowl on view before the scene closes at 5.8 s.
    Drag_Item->runAction(Sequence::create(
        MoveTo::create(0.2f, Fit(546, 560)), RotateTo::create(0.2f, -40), Calling([this] {
            Flakes_Particle->resetSystem();
            Play_Sound("food pour.mp3", true);
        }),
        DelayTime::create(kPourSeconds), Calling([this] {
            Flakes_Particle->stopSystem();
            // Ends the pouring sound together with the stream.
            Audio::player()->stopAllEffects();
        }),
        RotateTo::create(0.2f, 0), MoveTo::create(0.2f, Fit(1500, 560)), DelayTime::create(3.0f),
        Calling([this] { PopUp_Remove(); })));
    Bowl_Flakes->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(kPourSeconds, 255)));
    Hand()->Particle({384, 512}, 3.0f, true);
}

void BEV_CornMil_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    if (!Is_Dragging) return;
    Is_Dragging = false;
    Audio::player()->stopAllEffects();
    // The index is valid here: a drag starts only in step 1 or 2, and a drop clears Is_Dragging
    // before the step can reach 3.
    Sprite* tool = Tool_Item[Tool_Step];
    Drag_Item->runAction(Sequence::create(EaseIn::create(MoveTo::create(kBackSeconds, tool->getPosition()), 0.5f),
                                          Place::create(kFar), Calling([this] { Tool_Indication(Tool_Step); })));
    tool->runAction(Sequence::create(DelayTime::create(kBackSeconds), Show::create()));
}

void BEV_CornMil_View::PopUp_Remove() {
    // Raised before the pop, so the scene below can see it as soon as it is back.
    View_Done_Check = true;
    Director::instance().popScene();
}
