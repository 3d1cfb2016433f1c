// Feeding the baby: picking the served food up, carrying it to the mouth, eating and drinking, and
// the food's return to the table when it is let go too early.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/kitchens/Baby_Eat_Common.h"
#include "game/levels/baby_eat/Baby_Eat_View.h"

using namespace eng;
using namespace baby_eat;

namespace {
// Keeps the food above the finger, so it stays visible while it is carried.
const Vec2 kCarryAbove(0, 50);
const Vec2 kHandAbove(0, 30);
const Vec2 kGlassHome(701, 471);
constexpr float kOffTable = 1000;
constexpr float kToMouthSeconds = 0.2f;
constexpr float kBackSeconds = 0.2f;
constexpr int kCookies = 3;
constexpr int kSpoonfuls = 3;

FiniteTimeAction* Calling(std::function<void()> f) { return CallFunc::create(std::move(f)); }
}  // namespace

// Starts a drag if the touch hits the food now wanted. Every path returns true, so the later moves
// and the lift still arrive, and Is_Dragging tells them whether anything is held.
bool Baby_Eat_View::onTouchBegan(Touch* touch, Event*) {
    Record_Touch(touch);
    // Running actions on Drag_Item act as a lock: while food is being eaten or is going back, new
    // touches do nothing.
    if (Drag_Item->getNumberOfRunningActions() > 0) return true;
    if (!Food_Active) {
        Panel_Tap();
        return true;
    }
    Sprite* target = Pick_Target(Current_Food);
    // A target that is still moving is refused too, so a drag can't fight with its own animation.
    if (!target || !target->getBoundingBox().containsPoint(Touch_Point) || target->getNumberOfRunningActions() > 0)
        return true;
    TAP_SOUND();
    Is_Dragging = true;
    Hand()->HideHand();
    Hand()->HideHand();
    Hand()->TapEffect(Mouth_Area->getPosition() + kHandAbove, 0.2f, 1.2f, kForever, -90);
    // Drag_Item takes the food's image and place under the finger while the one on the table is
    // hidden, so it looks like one object.
    auto carry = [this](const char* image, Vec2 anchor, float rotation, Sprite* hidden) {
        Drag_Item->setRotation(rotation);
        Drag_Item->setAnchorPoint(anchor);
        Drag_Item->setTexture(image);
        Drag_Item->setPosition(Touch_Point);
        hidden->setVisible(false);
    };
    switch (Current_Food) {
        // The counter starts the index at the first cookie: 1 hides kCookie1 itself, 2 the one
        // after it.
        case Cookies: carry("BEV_Cookie_1.png", {0.5f, 0}, 0, Food_Item[kCookie1 + Cookie_Counter() - 1]); break;
        case Cornflakes: carry("BEV_CornBowl_Spoon_2.png", {0.5f, 0.7f}, 30, Food_Item[kSpoon]); break;
        case Jam_Sandwich: carry("BEV_Bread_1.png", {0.5f, 0}, 0, Food_Item[kSandwich]); break;
        default: break;  // a glass is dragged itself
    }
    return true;
}

void Baby_Eat_View::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    if (Drag_Item->getNumberOfRunningActions() > 0 || !Is_Dragging) return;
    switch (Current_Food) {
        case Cookies: Cookie_Tool(); break;
        case Apple_Juice: Apple_Tool(); break;
        case Milk: Milk_Tool(); break;
        case Cornflakes: Cornflakes_Tool(); break;
        case Jam_Sandwich: Jam_Sandwich_Tool(); break;
        default: break;
    }
}

// Acts just when food is let go too early. Food that reached the mouth has already cleared
// Is_Dragging, so lifting the finger then can't send it back.
void Baby_Eat_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    if (!Is_Dragging) return;
    Is_Dragging = false;
    Hand()->HideHand();
    auto backTo = [this](Vec2 home, Sprite* shown) {
        Drag_Item->runAction(MoveTo::create(kBackSeconds, home));
        // The table's copy appears when the carried one arrives, so the two aren't seen together
        // on the way.
        shown->runAction(Sequence::create(DelayTime::create(kBackSeconds), Show::create()));
    };
    switch (Current_Food) {
        case Cookies: backTo(Plate_Sprite->getPosition(), Food_Item[kCookie1 + Cookie_Counter() - 1]); break;
        case Apple_Juice: Food_Item[kJuiceGlass]->runAction(MoveTo::create(kBackSeconds, Fit(kGlassHome.x, kGlassHome.y))); break;
        case Milk: Food_Item[kMilkGlass]->runAction(MoveTo::create(kBackSeconds, Fit(kGlassHome.x, kGlassHome.y))); break;
        case Cornflakes: backTo(Food_Item[kSpoon]->getPosition(), Food_Item[kSpoon]); break;
        case Jam_Sandwich: backTo(Plate_Sprite->getPosition(), Food_Item[kSandwich]); break;
        default: break;
    }
    // Runs for glasses as well, though they travel themselves: the 0.2 s keeps Drag_Item busy, and
    // so blocks touches, until the glass is home. Then the hint for the same food returns.
    Drag_Item->runAction(Sequence::create(DelayTime::create(kBackSeconds), Place::create(kFar),
                                          Calling([this] { Tool_Indication(Current_Food); })));
}

// Moves first and tests afterwards, so the overlap is judged at the new place. Touching boxes are
// enough; the food needn't be centred on the mouth.
bool Baby_Eat_View::Carry_To_Mouth(Node* carried, Vec2 carryPoint) {
    carried->setPosition(carryPoint);
    return carried->getBoundingBox().intersectsRect(Mouth_Area->getBoundingBox());
}

// The delay has to outlast the meal's animation. A drink needs 0.2 + 2.0 + 0.5 + 0.2 = 2.9 s and
// gets 3.0; the cornflakes bowl is gone after 1.3 s and gets 1.5.
void Baby_Eat_View::Next_Wish_After(float seconds) {
    scheduleOnce([this](float) { Think_Popup_Show(); }, seconds, "babyeat.Think_Popup_Show");
}

// Runs on every move, but acts once per cookie, as clearing Is_Dragging stops further calls. The
// eaten cookie stays hidden because the lift no longer shows it again.
void Baby_Eat_View::Cookie_Tool() {
    if (!Carry_To_Mouth(Drag_Item, Touch_Point + kCarryAbove)) return;
    Is_Dragging = false;
    Hand()->HideHand();
    // Holds the touch lock for 3.0 s, longer than the 2.2 s of eating.
    Drag_Item->runAction(DelayTime::create(3.0f));
    Drag_Item->runAction(Sequence::create(
        MoveTo::create(kToMouthSeconds, Fit(385, 535)), Calling([this] { Lips_Expression(7); }),
        Calling([this] { Cookie_Animation(); }), DelayTime::create(2.0f), Calling([this] { Lips_Expression(2); }),
        Calling([this] { Tool_Indication(Current_Food); }), Place::create(kFar)));
    Food_Item[kCookie1]->setTag(Cookie_Counter() + 1);
    // The count was raised just above: the third cookie makes it 4, which ends this food. After
    // the first two, Food_Active stays set so the next cookie can be picked up.
    if (Cookie_Counter() > kCookies) {
        Think_Popup_Hide();
        Plate_Sprite->runAction(MoveBy::create(0.5f, {kOffTable, 0}));
        Food_Active = false;
        Hand()->Particle(Mouth_Area->getPosition(), 2.4f, false);
        Next_Wish_After(3.0f);
    }
}

void Baby_Eat_View::Cookie_Animation() {
    // Four frames of 0.3 s take 1.2 s, which fits into the 2.0 s chewing pause of Cookie_Tool. The
    // last image is listed twice to hold it longer.
    Drag_Item->runAction(Animate::create(Animation::create(
        {"BEV_Cookie_1.png", "BEV_Cookie_2.png", "BEV_Cookie_3.png", "BEV_Cookie_3.png"}, 0.3f)));
}

// Shared by juice and milk. The glass itself is carried, so Drag_Item's delay serves purely as the
// touch lock. The sound name is kept as a pointer until the glass reaches the mouth; both callers
// pass string literals, which live long enough, whereas a temporary string would not.
void Baby_Eat_View::Drink(Sprite* glass, Sprite* liquid, Vec2 mouthPoint, const char* sound) {
    if (!Carry_To_Mouth(glass, Touch_Point + kCarryAbove)) return;
    Think_Popup_Hide();
    Food_Active = false;
    Is_Dragging = false;
    Hand()->HideHand();
    Drag_Item->runAction(DelayTime::create(3.0f));
    glass->runAction(Sequence::create(
        MoveTo::create(kToMouthSeconds, mouthPoint), Calling([this] { Lips_Expression(6); }),
        Calling([sound] { Play_Sound(sound, true); }), DelayTime::create(2.0f),
        Calling([] { Audio::player()->stopAllEffects(); }), Calling([this] { Lips_Expression(2); }),
        MoveTo::create(0.5f, Fit(kGlassHome.x, kGlassHome.y)), MoveBy::create(0.2f, {kOffTable, 0})));
    // Waits for the glass to reach the mouth, then fades over the same 2.0 s as the drinking, so
    // the glass is empty when it goes home.
    liquid->runAction(Sequence::create(DelayTime::create(kToMouthSeconds), FadeTo::create(2.0f, 0)));
    Hand()->Particle(Mouth_Area->getPosition(), 2.4f, false);
    Next_Wish_After(3.0f);
}

void Baby_Eat_View::Apple_Tool() { Drink(Food_Item[kJuiceGlass], Food_Item[kJuice], Fit(377, 471), "drink_syrup.mp3"); }

void Baby_Eat_View::Milk_Tool() { Drink(Food_Item[kMilkGlass], Food_Item[kMilk], Fit(380, 536), "drink.mp3"); }

// One call is one spoonful, and the food stays active until the spoon's tag reaches 3. The
// finger's own point is used without the usual lift.
void Baby_Eat_View::Cornflakes_Tool() {
    if (!Carry_To_Mouth(Drag_Item, Touch_Point)) return;
    Is_Dragging = false;
    Hand()->HideHand();
    Sprite* spoon = Food_Item[kSpoon];
    Drag_Item->runAction(DelayTime::create(1.2f));
    Drag_Item->runAction(Sequence::create(
        MoveTo::create(kToMouthSeconds, Fit(446, 654)), Calling([this] { Lips_Expression(6); }),
        Calling([] { Play_Sound("drink.mp3"); }), DelayTime::create(0.7f),
        Calling([this] { Drag_Item->setTexture("BEV_CornBowl_Spoon_1.png"); }), Calling([this] { Lips_Expression(2); }),
        MoveTo::create(kToMouthSeconds, spoon->getPosition()), Calling([this] { Tool_Indication(Current_Food); }),
        Place::create(kFar)));
    // 0.2 s to the mouth, 0.7 s there and 0.2 s back make 1.1 s, so the table's spoon shows as the
    // carried one arrives. On the last spoonful it then leaves with the bowl.
    spoon->runAction(Sequence::create(DelayTime::create(1.1f), Show::create()));
    spoon->setTag(spoon->getTag() + 1);
    if (spoon->getTag() >= kSpoonfuls) {
        Food_Active = false;
        Think_Popup_Hide();
        Hand()->Particle(Mouth_Area->getPosition(), 1.2f, false);
        for (Sprite* s : {Food_Item[kBowl], spoon})
            s->runAction(Sequence::create(DelayTime::create(1.1f), MoveBy::create(0.2f, {-kOffTable, 0})));
        Next_Wish_After(1.5f);
    }
}

// The sandwich is eaten in one go, so the food ends on first contact. The plate can leave at once
// because the sandwich is already on Drag_Item.
void Baby_Eat_View::Jam_Sandwich_Tool() {
    if (!Carry_To_Mouth(Drag_Item, Touch_Point + kCarryAbove)) return;
    Think_Popup_Hide();
    Food_Active = false;
    Is_Dragging = false;
    Hand()->HideHand();
    Drag_Item->runAction(DelayTime::create(3.0f));
    Drag_Item->runAction(Sequence::create(MoveTo::create(kToMouthSeconds, Fit(386, 477)),
                                          Calling([this] { Lips_Expression(7); }),
                                          Calling([this] { JamSandwich_Animation(); }), DelayTime::create(2.0f),
                                          Calling([this] { Lips_Expression(2); }), Place::create(kFar)));
    Plate_Sprite->runAction(MoveBy::create(0.5f, {kOffTable, 0}));
    Next_Wish_After(3.2f);
    Hand()->Particle(Mouth_Area->getPosition(), 3.0f, false);
}

// Six frames of 0.2 s last 1.2 s, within the 2.0 s the sandwich stays at the mouth before it is
// moved away.
void Baby_Eat_View::JamSandwich_Animation() {
    std::vector<std::string> frames;
    for (int i = 1; i <= 6; ++i) frames.push_back(Numbered("BEV_Bread_%d.png", i));
    Drag_Item->runAction(Animate::create(Animation::create(frames, 0.2f)));
}
