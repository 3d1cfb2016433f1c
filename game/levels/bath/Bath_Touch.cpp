// The bath level's touch handlers, the tap, the toys and the bubble game.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/bath/Bath_View.h"

using namespace eng;

namespace {
constexpr float kWaterRise = 195;
constexpr float kFillSeconds = 5;
// Ten pops of 10 take the bar from 0 to exactly 100, which onTouchBegan tests with ==, so a new
// step should still add up to 100 without a remainder.
constexpr float kBubblePercent = 10;
constexpr const char* kBubbleTimer = "bath.Bubble_Create";
constexpr const char* kLogTag = "Bath_View";

// The lambda keeps the pointer and not the text, so the name must outlive the sequence that plays
// it. The callers here pass string literals, which do.
FiniteTimeAction* Playing(const char* sound) {
    return CallFunc::create([sound] { Play_Sound(sound); });
}
}  // namespace

// Each path returns true, so an ignored touch still delivers its moves and its lift. One touch
// runs through the blocks in turn: tap, toys, thumbnails, bubbles, rub. The stage or the tag of
// Drag_Tool decides which can act, and Is_Dragging keeps a later loop from picking up a second
// thing.
bool Bath_View::onTouchBegan(Touch* touch, Event*) {
    Record_Touch(touch);
    // Something still on its way (the water, a panel, the bar, the tool, the tick, a rub-sound gap).
    for (const Node* busy : {static_cast<const Node*>(Back_Water), static_cast<const Node*>(Panel),
                             static_cast<const Node*>(Progress_Back), static_cast<const Node*>(Drag_Tool),
                             static_cast<const Node*>(Right_Sign)})
        if (busy->getNumberOfRunningActions() > 0) return true;

    const bool onSwitch = Object_Touch(this, Tap_Switch, Touch_Point);
    // The first tap starts the filling and the second ends it. Back_Water is busy for 0.5 + 5 =
    // 5.5 s after the first, so the second gets through once the tub is full. The else keeps one
    // tap from doing both, as Set_Stage takes effect at once.
    if (onSwitch && Stage() == kStageTapOff) {
        TAP_SOUND();
        Hand()->HideHand();
        Lips_Expression(3);
        Set_Stage(kStageFilling);
        Tap_Switch->runAction(RotateBy::create(1, 360));
        Tap_Particle->resetSystem();
        Play_Effect("Tub_Water_Fill.mp3", true);
        auto fill = [] { return Spawn::create(MoveBy::create(kFillSeconds, {0, kWaterRise}), ScaleTo::create(kFillSeconds, 1)); };
        Back_Water->runAction(Sequence::create(DelayTime::create(0.5f), fill(), CallFunc::create([this] { Tool_Indication(1); })));
        Front_Water->runAction(Sequence::create(DelayTime::create(0.5f), fill()));
    } else if (onSwitch && Stage() == kStageFilling) {
        TAP_SOUND();
        Hand()->HideHand();
        Lips_Expression(3);
        // The toy loop below already sees this stage during the same tap, but the shadows are
        // still at scale 0 and are passed over there.
        Set_Stage(kStageToys);
        Tap_Switch->runAction(RotateBy::create(1, -360));
        Tap_Particle->stopSystem();
        Stop_Effect();
        Hand()->HideHand();
        Toy_Panel_Enter();
    }

    for (int i = 1; i <= kToys; ++i) {
        Sprite* shadow = Toy_Shadow[i];
        if (!Object_Touch(this, shadow, Touch_Point) || !shadow->isVisible() || shadow->getScaleX() == 0 || Is_Dragging ||
            Stage() != kStageToys)
            continue;
        TAP_SOUND();
        Hand()->HideHand();
        Lips_Expression(3);
        Selected_Toy = i;
        shadow->setVisible(false);
        Drag_Tool->setTexture(Numbered("BV_Toy_Use_%d.png", i));
        Drag_Tool->setPosition(Touch_Point);
        Water_Toy[i]->setVisible(true);
        Water_Toy[i]->runAction(RepeatForever::create(
            Sequence::create(TintTo::create(0.3f, 50, 50, 50), TintTo::create(0.3f, 80, 80, 80))));
        Toy_Place_Hint(i);
        Is_Dragging = true;
        break;
    }

    for (int i = 1; i <= kThumbs; ++i) {
        Sprite* thumb = Thumb[i];
        // Thumbnail i answers at stage i + 2: the first at stage 3, the fifth at stage 7. The
        // stage does not change during the bubble game, so the tag of Drag_Tool, then 1 or 2, is
        // what keeps the bottle from being picked up again.
        if (!Object_Touch(this, thumb, Touch_Point) || !thumb->isVisible() || thumb->getScaleX() == 0 ||
            thumb->getNumberOfRunningActions() > 0 || Is_Dragging || Stage() != i + 2 || Drag_Tool->getTag() != -1)
            continue;
        TAP_SOUND();
        Hand()->HideHand();
        Lips_Expression(3);
        Current_Tool = i;
        Tool_Indication(i + 4);
        thumb->setVisible(false);
        Blank_Slot->setPosition(thumb->getPosition());
        Blank_Slot->setVisible(true);
        if (i == 3) {
            // The baby shuts its eyes against the soap.
            Eye_Lid->stopAllActions();
            // Stopping the blink leaves the lid as it was at that moment, so it is shown outright.
            // Letting go of the soap starts the blink again.
            Eye_Lid->setVisible(true);
        }
        if (i == 3 || i == 5) {
            // The tools share this one sprite, so the grip set for the shower has to be moved back
            // to the middle.
            Drag_Tool->setAnchorPoint({0.5f, 0.5f});
            Progress_In_Out(1);
        } else if (i == 4) {
            Progress_In_Out(1);
            Shower_Particle->resetSystem();
            Drag_Tool->setAnchorPoint({0.2f, 0.8f});  // held by the handle, the head above
            Play_Effect("Shower_SFX.mp3", true);
        }
        Drag_Tool->setTexture(Numbered("BV_Use_%d.png", i));
        Drag_Tool->setPosition(Touch_Point);
        Is_Dragging = true;
        break;
    }

    // The newest poppable bubble under the finger pops; one a touch.
    for (int k = Bubble_Count; k >= 1; --k) {
        Sprite* bubble = Bubble_With_Tag(k);
        if (!bubble || bubble->getScaleX() < 1 || !bubble->getBoundingBox().containsPoint(Touch_Point) ||
            Drag_Tool->getTag() != 1)
            continue;
        // The hand goes with the bubble it points at and stays for others. Clearing Hinted_Bubble
        // then lets Bubble_Create choose the next bubble to point at.
        if (k == 1 || k == Hinted_Bubble) Hand()->HideHand();
        if (k == Hinted_Bubble) Hinted_Bubble = 0;
        Blast_Particle->setPosition(bubble->getPosition());
        Blast_Particle->resetSystem();
        bubble->removeFromParent();
        Play_Sound(Numbered("Bubble_Blast_%d.mp3", Random::instance().randomInt(1, 3)).c_str());
        Add_Progress(kBubblePercent);
        if (Progress() == 100) {
            // Tag 2 closes the game for the half second until Bubble_Tool_Done: no more bubbles
            // pop, and the thumbnails stay locked because the tag is not yet -1.
            Drag_Tool->setTag(2);
            scheduleOnce([this](float) { Bubble_Tool_Done(); }, 0.5f, "bath.Bubble_Tool_Done");
        }
        break;
    }

    if (Is_Dragging) return true;
    if (Stage() == kStageRub) {
        // The rub starts wherever the finger goes down.
        Is_Dragging = true;
        Progress_In_Out(1);
        Hand()->HideHand();
        Drag_Tool->setRotation(0);
        Drag_Tool->setTexture("BV_Rub_Hand.png");
        Drag_Tool->setPosition(Touch_Point);
        Lips_Expression(3);
    }
    return true;
}

// A move handler may clear Is_Dragging to end the drag early. Later moves of the same touch then
// stop here, and the lift leaves the tool alone.
void Bath_View::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    if (!Is_Dragging) return;
    Drag_Tool->setPosition(Touch_Point);
    switch (Stage()) {
        case kStageToys: Toy_Object_Move(); break;
        case kStageBubbles: Bubble_Tool_Move(); break;
        case kStageShampoo: Shampoo_Move(); break;
        case kStageRub: Shampoo_Rub_Move(); break;
        case kStageShower:
            if (Bg->getTag() == 1)
                Soap_Shower_Move();
            else
                Shampoo_Shower_Move();
            break;
        case kStageSoap: Soap_Move(); break;
        case kStageTowel: Towel_Move(); break;
        default: break;
    }
}

void Bath_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    if (Is_Dragging) {
        Drag_Tool->stopAllActions();
        const int stage = Stage();
        if (stage == kStageToys) {
            // Let go short of the water: the toy glides back to its shadow.
            const int toy = Selected_Toy;
            Water_Toy[toy]->stopAllActions();
            Water_Toy[toy]->setColor(Color3B::white());
            Water_Toy[toy]->setVisible(false);
            // The shadow hangs on the panel and the tool on the layer, hence In_Layer. The running
            // glide also keeps new touches out until it ends.
            Drag_Tool->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.3f, In_Layer(Toy_Shadow[toy])), 1),
                                                  CallFunc::create([this, toy] {
                                                      // Shown before Tool_Indication(3), which points at
                                                      // the first visible shadow and would otherwise pass
                                                      // this toy over.
                                                      Toy_Shadow[toy]->setVisible(true);
                                                      Put_Away_Drag_Tool();
                                                      Tool_Indication(3);
                                                  })));
        } else if (stage >= kStageBubbles && stage <= kStageTowel) {
            const int tool = Current_Tool;
            Drag_Tool->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.5f, Thumb[tool]->getPosition()), 0.5f),
                                                  CallFunc::create([this, tool] {
                                                      Thumb[tool]->setVisible(true);
                                                      Blank_Slot->setVisible(false);
                                                      Put_Away_Drag_Tool();
                                                      Tool_Indication(4);
                                                  })));
            if (stage == kStageSoap) Eye_Blink_Restart();
        } else if (stage == kStageRub) {
            Put_Away_Drag_Tool();
            Tool_Indication(12);
        }
        // Ends the looping shower sound. Inside the drag branch it leaves the filling sound
        // running when the finger lifts from the tap.
        Stop_Effect();
        Lips_Expression(1);
        Is_Dragging = false;
    }
    logf(kLogTag, "Shampoo_Bubble[%d]->setPosition(Vec2(POSX*%0.2f,POSY*%0.2f));", Log_Count, Touch_Point.x,
         Touch_Point.y);
    ++Log_Count;
}

// The middle of the dragged toy has to reach its place; touching edges are not enough. With the
// middle at (300, 200) the test box runs from 299 to 300 and from 199 to 200, and it must meet the
// unscaled outline of the water toy.
void Bath_View::Toy_Object_Move() {
    const int toy = Selected_Toy;
    Rect box = Drag_Box();
    Rect toyPoint(box.midX() - 1, box.midY() - 1, 1, 1);
    Size size = Water_Toy[toy]->getContentSize();
    Vec2 centre = In_Layer(Water_Toy[toy]);
    Rect place(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    if (!toyPoint.intersectsRect(place) || Toy_Shadow[toy]->getTag() == 1) return;
    // Placed as soon as it gets there, before the finger is lifted.
    Is_Dragging = false;
    Toy_Shadow[toy]->setTag(1);
    Drag_Tool->runAction(Sequence::create(Place::create(kFar), DelayTime::create(0.1f),
                                          CallFunc::create([this] { Tool_Indication(3); })));
    TAP_SOUND();
    Water_Toy[toy]->stopAllActions();
    Water_Toy[toy]->setOpacity(255);
    Water_Toy[toy]->setVisible(true);
    Water_Toy[toy]->setColor(Color3B::white());
    // A little later than the 0.1 s hint above, so the hint for the next toy is dealt with before
    // a complete set moves the stage on.
    scheduleOnce([this](float) { Toy_Tool_Done(); }, 0.11f, "bath.Toy_Tool_Done");
}

void Bath_View::Toy_Tool_Done() {
    Hand()->Particle(In_Layer(Water_Toy[Selected_Toy]), 0.2f, false);
    for (int i = 1; i <= kToys; ++i)
        if (Toy_Shadow[i]->getTag() != 1) return;
    // All three are in: the thumbnails take the toy panel's place, untouchable until the last is in.
    Disable_touch();
    Sign_Point = kFar;
    Lips_Expression(2);
    Set_Stage(kStageBubbles);
    Play_Sound("Panel_Entry.mp3");
    Panel->runAction(EaseBackIn::create(MoveBy::create(1, {0, -500})));
    for (int i = 1; i <= kThumbs; ++i) {
        // The first thumbnail waits 1.24 s, just past the panel's one-second exit. Each next one
        // starts as the one before reaches full size: 1.48 s, 1.72 s and so on.
        std::vector<FiniteTimeAction*> steps = {DelayTime::create(1 + 0.24f * static_cast<float>(i)), Playing("Button_Scale.mp3"),
                                                EaseBackOut::create(ScaleTo::create(0.24f, 1))};
        if (i == kThumbs) steps.push_back(CallFunc::create([this] {
            Tool_Indication(4);
            Enable_touch();
        }));
        Thumb[i]->runAction(Sequence::create(steps));
    }
}

// The target is the hint hand itself, put on the tummy by Tool_Indication(5), so its box must be
// tested before HideHand.
void Bath_View::Bubble_Tool_Move() {
    if (!Drag_Box().intersectsRect(Box_In_Layer(Hand()->hand()))) return;
    Hand()->HideHand();
    Is_Dragging = false;
    Drag_Tool->setTag(1);  // the bubble game is on
    // The bottle plays out by itself and keeps touches out meanwhile. The steps take 0.2 + 0.3 +
    // 2.7 + 0.3 + 0.5 = 4.0 s before the bar is called in, ahead of the 5 s delay given to the
    // bubble timer.
    Drag_Tool->runAction(Sequence::create(
        EaseIn::create(MoveTo::create(0.2f, Fit(409.6f, 441)), 0.2f), RotateBy::create(0.3f, -90), Playing("Bubbling_sfx.mp3"),
        DelayTime::create(2.7f), RotateBy::create(0.3f, 90), CallFunc::create([this] { Move_Item_Common(); }),
        DelayTime::create(0.5f), CallFunc::create([this] {
            Progress_In_Out(1);
            Bubble_Label->runAction(Sequence::create(DelayTime::create(2), ScaleTo::create(0.3f, 1), DelayTime::create(1.5f),
                                                     ScaleTo::create(0.3f, 0)));
        })));
    // The first drop shows at 0.73 s, after the bottle has tipped at 0.5 s, and the tenth at 1.9
    // s, before it is righted from 3.2 s on.
    for (int k = 1; k <= 10; ++k) {
        Sprite* drop = Add_Sprite(this, "BV_Bubble_Bottle_Drop.png", Fit(338.9f, 437.2f));
        drop->setVisible(false);
        drop->runAction(Sequence::create(DelayTime::create(0.6f + 0.13f * static_cast<float>(k)), Show::create(),
                                         Playing("Water_Drop.mp3"), MoveBy::create(0.5f, {0, -150}), RemoveSelf::create()));
    }
    schedule([this](float) { Bubble_Create(); }, 1, Node::kRepeatForever, 5, kBubbleTimer);
}

void Bath_View::Move_Item_Common() {
    Play_Sound("Tool_Exit.mp3");
    Drag_Tool->runAction(EaseBackIn::create(MoveBy::create(0.5f, {1000, 0})));
    Thumb[Current_Tool]->setVisible(true);
    Blank_Slot->setVisible(false);
}

void Bath_View::Bubble_Create() {
    ++Bubble_Count;
    Random& random = Random::instance();
    const float x = static_cast<float>(random.randomInt(170, 650));
    Sprite* bubble = Sprite::create("BV_Bubble.png");
    bubble->setName("Bubble");
    bubble->setPosition(x, 315);
    bubble->setScale(0);
    addChild(bubble, 0, Bubble_Count);
    const float rise = static_cast<float>(random.randomInt(4, 8));
    const float size = static_cast<float>(random.randomInt(1, 2));
    const float grow = 0.2f + 0.2f * static_cast<float>(random.randomReal(0, 1));
    bubble->runAction(Sequence::create(
        Spawn::create(EaseOut::create(MoveTo::create(rise, {x, 1500}), 1), ScaleTo::create(grow, size)), RemoveSelf::create()));
    Sprite* first = Bubble_With_Tag(1);
    // Opacity doubles as the state of the first bubble: 255 is new, 254 means its stop is due, 253
    // means it is stopped. The steps are too small to see, and at 253 it needs no further hint.
    if (first && first->getOpacity() != 253) {
        Hint_Point = first->getPosition();
        Tool_Indication(13);
    } else if (!first && Hinted_Bubble == 0) {
        // The first bubble popped: each later one in turn is stopped and tapped at like it.
        const int tag = Bubble_Count;
        // Set now and not after the 0.4 s wait, so that no later bubble is chosen as well.
        Hinted_Bubble = tag;
        Panel->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([this, tag] { Bubble_Hint(tag); })));
    }
}

void Bath_View::Bubble_Tool_Done() {
    // Set before Lips_Expression(2), which starts the tick from this point.
    Sign_Point = Fit(387.07f, 442.91f);
    unschedule(kBubbleTimer);
    // A bubble still stopped for the hand floats off like the others.
    if (Sprite* stopped = Hinted_Bubble != 0 ? Bubble_With_Tag(Hinted_Bubble) : nullptr)
        stopped->runAction(Sequence::create(EaseOut::create(MoveTo::create(3, {stopped->getPositionX(), 1500}), 1),
                                            RemoveSelf::create()));
    Hinted_Bubble = 0;
    Progress_In_Out(2);
    Drag_Tool->setTag(-1);
    // Marks the first tool as done, so that Tool_Indication(4) below goes on to the second
    // thumbnail.
    Thumb[1]->setTag(1);
    Lips_Expression(2);
    Set_Stage(kStageShampoo);
    Hand()->Particle(Sign_Point, 0, false);
    Hand()->UnlockParticle(Thumb[2]->getPosition(), 0, false);
    Tool_Indication(4);
}
