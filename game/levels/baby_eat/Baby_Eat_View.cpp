/*
 * Runs the feeding loop up to the moment a food lies on the table: it builds the scene, picks a
 * wish, checks the tapped button against it, opens the matching kitchen and slides the finished
 * food in. The steps share their state through node tags: the body holds the wish counter, the
 * bubble the current wish, and the first cookie and the spoon count what has been eaten.
 * Think_Generate writes the wish, Panel_Tap compares it and sets Current_Food, and
 * Making_Food_Item and Come_Food_Item then work from Current_Food. Food is built at its serving
 * place and pushed aside by a fixed distance, so serving it is the same move reversed.
 */
#include "game/levels/baby_eat/Baby_Eat_View.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/kitchens/BEV_AppleJuice_View.h"
#include "game/levels/kitchens/BEV_CornMil_View.h"
#include "game/levels/kitchens/BEV_JamSandwich_View.h"
#include "game/levels/kitchens/Baby_Eat_Common.h"
#include "game/levels/kitchens/Milk_Popup.h"

using namespace eng;
using namespace baby_eat;

namespace {
constexpr float kHandTapScale = 1.2f;
constexpr int kHandPointDown = -90;
const Vec2 kHandAbove(0, 30);
constexpr float kButtonPopSeconds = 0.24f;
constexpr float kBubbleSeconds = 0.2f;
constexpr float kKitchenFadeSeconds = 0.5f;
constexpr float kFoodSlideSeconds = 0.5f;
constexpr float kServeAfterKitchenSeconds = 2.0f;
constexpr float kIdleSadSeconds = 8.0f;
// Used both to push food off the table and to bring it back; the two moves must cancel exactly, or
// the food drifts a little further with each serving.
constexpr float kOffTable = 1000;
const float kButtonX[Baby_Eat_View::kFoods] = {77, 228, 383, 535, 684};

// Cookies have no kitchen and fall to the default; the caller handles them before asking and
// treats nullptr as an unknown food.
eng::Scene* Kitchen_Scene(int food) {
    switch (food) {
        case Baby_Eat_View::Apple_Juice: return BEV_AppleJuice_View::createScene();
        case Baby_Eat_View::Milk: return Milk_Popup::createScene();
        case Baby_Eat_View::Cornflakes: return BEV_CornMil_View::createScene();
        case Baby_Eat_View::Jam_Sandwich: return BEV_JamSandwich_View::createScene();
        default: return nullptr;
    }
}
}  // namespace

bool Baby_Eat_View::init() {
    return Frame_Init({.family = Touch_Family::A,
                       .hands = &hnd_BabyEatView,
                       .panel = &stn_BabyEatView,
                       .handZ = 5,
                       .panelZ = 10,
                       .layerTag = 200});
}

void Baby_Eat_View::Build_Content() {
    Food_Active = false;
    which_JuiceBG = 2;
    Size win = Director::instance().getWinSize();
    Bg_Sprite = Add_Sprite(this, "BCV_BG.png", {win.width / 2, win.height / 2});
    Bg_Sprite->setScale(ScreenFitX(), ScreenFitY());
    // The order matters: OutAll_FoodItem moves nodes that Table_Items_Create makes, and the first
    // wish points the hand at a button from Main_Panel_Create.
    Character_Create();
    Main_Panel_Create();
    Table_Items_Create();
    OutAll_FoodItem();
    scheduleOnce([this](float) { Think_Popup_Show(); }, 1.0f, "babyeat.Think_Popup_Show");
}

void Baby_Eat_View::Character_Create() {
    Body_Sprite = Add_Fitted(this, "BCV_C_Body_Empty.png", {384, 512});
    // The counter starts at 1, the number of the first food, so the opening wish is the cookies.
    Body_Sprite->setTag(1);
    Add_Fitted(this, "BCV_C_White.png", {384, 636});
    Add_Fitted(this, "BCV_C_Lens.png", {384, 631});
    Add_Fitted(this, "BCV_C_Face.png", {384, 512});
    Close_Eye = Add_Fitted(this, "BCV_C_Close_Eye.png", {384, 512});
    Lips_Sprite = Add_Fitted(this, "BCV_C_Normal_Lip.png", {384, 512});
    Add_Fitted(this, "BCV_Char_DyperNew.png", {384, 363}, 2);
    Think_Popup = Add_Sprite(this, "BEV_ThinkPopup_1.png", Fit(503, 680), 2);
    // Anchored at its lower left corner, so scaling from 0 makes the bubble grow out of that
    // corner instead of its middle.
    Think_Popup->setAnchorPoint({0, 0});
    Think_Popup->setScale(0);
    Think_Popup->setVisible(false);
    Think_Popup->setTag(0);
    EyeBlink(Close_Eye);
    // Starts the idle timer, which runs on Bg_Sprite and checks Lips_Sprite, so both must exist by
    // now.
    Lips_Expression(1);
}

void Baby_Eat_View::Main_Panel_Create() {
    for (int k = 1; k <= kFoods; ++k) {
        Sprite* b = Add_Sprite(this, Numbered("BEV_PanalTool_%d.png", k), {});
        b->setScale(0);
        // Button k waits k times 0.24 s and grows for another 0.24 s, so they pop up one after
        // another: the first starts at 0.24 s, the fifth at 1.2 s and is done at 1.44 s. Panel_Tap
        // ignores a button until its own pop has ended.
        b->runAction(Sequence::create(DelayTime::create(kButtonPopSeconds * static_cast<float>(k)),
                                      CallFunc::create([] { Play_Sound("Button_Scale.mp3"); }),
                                      EaseBackOut::create(ScaleTo::create(kButtonPopSeconds, 1.0f))));
        Food_Item[kButtonBase + k] = b;
    }
    // Buttons count from 1 but kButtonX from 0, hence k - 1.
    for (int k = 1; k <= kFoods; ++k)
        Food_Item[kButtonBase + k]->setPosition(kButtonX[k - 1] * ScreenFitX(), 85 * ScreenFitY() - IPHONEHEIGHT);
}

void Baby_Eat_View::Table_Items_Create() {
    const float fu = ScreenFitUniform();
    Plate_Sprite = Add_Sprite(this, "MEV_Plate_Use.png", Fit(671.74f, 270));
    Plate_Sprite->setScale(fu);
    const Vec2 cookieAt[3] = {{87, 67}, {57, 116}, {127, 105}};
    for (int i = 0; i < 3; ++i) {
        // Cookies are children of the plate: their points are in plate coordinates and they slide
        // along with it.
        Sprite* c = Add_Sprite(Plate_Sprite, "BEV_Cookie_1.png", cookieAt[i]);
        c->setVisible(false);
        // Cookie_Counter reads this tag from the first cookie only. Counting starts at 1, not 0,
        // unlike the spoon.
        c->setTag(1);
        Food_Item[kCookie1 + i] = c;
    }
    // Shares the plate with the cookies; Come_Food_Item shows one and hides the other.
    Food_Item[kSandwich] = Add_Sprite(Plate_Sprite, "BEV_Bread_1.png", {82, 90});

    Food_Item[kBowl] = Add_Sprite(this, "BEV_Cornflakes_Bowl_Use.png", Fit(92, 331));
    Food_Item[kBowl]->setScale(fu);
    Food_Item[kSpoon] = Add_Sprite(this, "MP_Spoon_3.png", Fit(85, 466));
    Food_Item[kSpoon]->setScale(fu * 0.8f);
    Food_Item[kSpoon]->setTag(0);

    // A glass with its liquid, straw and front layer, added in that order so the front covers the rest.
    auto glass = [&](int index, int liquid, const char* liquidImage, int straw, int front) {
        // Both glasses stand at the same point, which works because each is slid in only for its
        // own food.
        Sprite* g = Add_Sprite(this, "BEV_Use_Glass_1.png", Fit(701, 471));
        g->setScale(fu);
        Size s = g->getContentSize();
        Vec2 mid(s.width / 2, s.height / 2);
        Food_Item[liquid] = Add_Sprite(g, liquidImage, mid);
        Food_Item[liquid]->setScale(fu);
        // 0 can mean "no straw" because the item indices start at 1.
        if (straw) {
            Food_Item[straw] = Add_Sprite(g, "MEV_Straw.png", mid + Vec2(0, 45));
            Food_Item[straw]->setScale(fu);
        }
        Food_Item[front] = Add_Sprite(g, "BEV_Use_Glass_2.png", mid);
        Food_Item[front]->setScale(fu);
        Food_Item[index] = g;
    };
    glass(kMilkGlass, kMilk, "BEV_Use_Glass_Milk.png", 0, kMilkFront);
    glass(kJuiceGlass, kJuice, "BEV_Use_Glass_AppleJuice.png", kStraw, kJuiceFront);

    Mouth_Area = Add_Fitted(this, "CloseNormal.png", {390, 577}, -10);
    Mouth_Area->setVisible(false);
    Drag_Item = Add_Empty(this, kFar, 5);
    Drag_Item->setAnchorPoint({0.5f, 0});
}

void Baby_Eat_View::OutAll_FoodItem() {
    const Vec2 right(kOffTable, 0), left(-kOffTable, 0);
    // A move of zero length in time jumps instead of sliding. Plate and glasses leave to the
    // right, bowl and spoon to the left, and Come_Food_Item must use the opposite direction for
    // each. At a fit factor of 1 a glass goes from x 701 to 1701 and later back to 701.
    Plate_Sprite->runAction(MoveBy::create(0, right));
    Food_Item[kBowl]->runAction(MoveBy::create(0, left));
    Food_Item[kSpoon]->runAction(MoveBy::create(0, left));
    Food_Item[kMilkGlass]->runAction(MoveBy::create(0, right));
    Food_Item[kJuiceGlass]->runAction(MoveBy::create(0, right));
}

void Baby_Eat_View::Think_Popup_Show() {
    // Comes first so that the bubble already carries the new picture and tag when it becomes
    // visible.
    Think_Generate();
    Play_Sound("Panel_Entry.mp3");
    // The delay does nothing itself; it keeps Drag_Item occupied for as long as the bubble grows.
    Drag_Item->runAction(DelayTime::create(kBubbleSeconds));
    Think_Popup->runAction(
        Sequence::create(Show::create(), EaseBackOut::create(ScaleTo::create(kBubbleSeconds, ScreenFitUniform()))));
}

void Baby_Eat_View::Think_Generate() {
    // Tags 1 to 5 give the five foods in order and each raises the tag by one. After the fifth it
    // is 6, which fails the test and is not raised again, so every later wish is random.
    const int n = Body_Sprite->getTag();
    int wish;
    if (n <= kFixedWishes) {
        wish = n;
        Hand()->HideHand();
        // Food_Button returns nullptr outside 1 to kFoods, so kFixedWishes must not exceed kFoods.
        Hand()->TapEffect(Food_Button(n)->getPosition() + kHandAbove, 0.2f, kHandTapScale, kForever, kHandPointDown);
        Body_Sprite->setTag(n + 1);
    } else {
        // The draw ignores the previous wish, so the same food can come twice in a row.
        wish = Random::instance().randomInt(1, kFoods);
        // The later, random wishes get the hand on their button as the first five do.
        Hand()->HideHand();
        Hand()->TapEffect(Food_Button(wish)->getPosition() + kHandAbove, 0.2f, kHandTapScale, kForever, kHandPointDown);
    }
    Think_Popup->setTexture(Numbered("BEV_ThinkPopup_%d.png", wish));
    Think_Popup->setTag(wish);
}

void Baby_Eat_View::Think_Popup_Hide() {
    Play_Sound("pop up.mp3");
    // Cleared at once, not after the shrinking, so no button counts as the right one while the
    // bubble is still on screen.
    Think_Popup->setTag(0);
    Drag_Item->runAction(DelayTime::create(kBubbleSeconds));
    Think_Popup->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kBubbleSeconds, 0)), Hide::create()));
}

void Baby_Eat_View::Panel_Tap() {
    int k = 1;
    for (; k <= kFoods; ++k) {
        Sprite* b = Food_Button(k);
        // A button answers only while a wish is showing and the button itself is at rest. This
        // stops a second tap during the squash from starting the same food twice.
        if (b->getBoundingBox().containsPoint(Touch_Point) && Think_Popup->isVisible() &&
            b->getNumberOfRunningActions() == 0)
            break;
    }
    // The loop ran through without a hit, leaving k at 6.
    if (k > kFoods) return;
    TAP_SOUND();
    Sprite* b = Food_Button(k);
    if (k == Think_Popup->getTag()) {
        Hand()->HideHand();
        Food_Active = true;
        Current_Food = k;
        const float fx = ScreenFitX(), fy = ScreenFitY();
        // The squash takes 0.3 s and the food is started from its last step, so the child sees the
        // button react before the scene changes.
        b->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f * fx, 1.1f * fy),
                                      ScaleTo::create(0.1f, 1.1f * fx, 0.9f * fy),
                                      ScaleTo::create(0.1f, ScreenFitUniform()),
                                      CallFunc::create([this] { Making_Food_Item(); })));
        return;
    }
    // A wrong button only shakes for 0.6 s; the wish and Current_Food stay as they were and the
    // child can try again.
    Play_Sound("Wronge_SFX.mp3");
    b->runAction(Repeat::create(
        Sequence::create(RotateTo::create(0.1f, 5), RotateTo::create(0.1f, -5), RotateTo::create(0.1f, 0)), 2));
}

void Baby_Eat_View::Making_Food_Item() {
    // Cookies need no preparing and go straight to the table.
    if (Current_Food == Cookies) {
        Come_Food_Item();
        return;
    }
    // The covered level stands still while the kitchen runs, so the food arrives after it closes.
    if (Scene* kitchen = Kitchen_Scene(Current_Food))
        Director::instance().pushScene(TransitionFade::create(kKitchenFadeSeconds, kitchen));
    else
        logLine("Baby_Eat_View", "no kitchen for food " + std::to_string(Current_Food));
    scheduleOnce([this](float) { Come_Food_Item(); }, kServeAfterKitchenSeconds, "babyeat.Come_Food_Item");
}

void Baby_Eat_View::Come_Food_Item() {
    Touch_Enable();
    Food_Active = true;
    // The hand waits 0.6 s because the slide takes 0.5 s: Tool_Indication reads the food's
    // position once, and an earlier call would point at a spot on the way.
    Drag_Item->runAction(
        Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { Tool_Indication(Current_Food); })));
    Play_Sound("Panel_Entry.mp3");
    const Vec2 in(-kOffTable, 0);
    auto showCookies = [this](bool show) {
        for (int i = 0; i < 3; ++i) Food_Item[kCookie1 + i]->setVisible(show);
    };
    switch (Current_Food) {
        case Cookies:
            Plate_Sprite->runAction(MoveBy::create(kFoodSlideSeconds, in));
            Food_Item[kSandwich]->setVisible(false);
            // Back to the starting count for a fresh plate; a leftover value above 3 would keep
            // the hand from showing.
            Food_Item[kCookie1]->setTag(1);
            showCookies(true);
            break;
        case Apple_Juice:
            // Makes the liquid fully opaque again, so a glass served before comes back full.
            Food_Item[kJuice]->setOpacity(255);
            Food_Item[kJuiceGlass]->runAction(MoveBy::create(kFoodSlideSeconds, in));
            break;
        case Milk:
            Food_Item[kMilkGlass]->runAction(MoveBy::create(kFoodSlideSeconds, in));
            Food_Item[kMilk]->setOpacity(255);
            break;
        case Cornflakes:
            // A new bowl starts with no spoonfuls taken.
            Food_Item[kSpoon]->setTag(0);
            // Bowl and spoon are separate nodes that were pushed left, so both come in with the
            // reversed vector.
            Food_Item[kBowl]->runAction(MoveBy::create(kFoodSlideSeconds, -in));
            Food_Item[kSpoon]->runAction(MoveBy::create(kFoodSlideSeconds, -in));
            break;
        case Jam_Sandwich:
            Plate_Sprite->runAction(MoveBy::create(kFoodSlideSeconds, in));
            Food_Item[kSandwich]->setVisible(true);
            showCookies(false);
            break;
        default: break;
    }
}

Sprite* Baby_Eat_View::Pick_Target(int food) const {
    switch (food) {
        case Cookies:
        // The plate stands for both its foods. Its position is in layer coordinates, as the hand
        // needs, while those of the cookies are relative to the plate.
        case Jam_Sandwich: return Plate_Sprite;
        case Apple_Juice: return Food_Item[kJuiceGlass];
        case Milk: return Food_Item[kMilkGlass];
        case Cornflakes: return Food_Item[kSpoon];
        default: return nullptr;
    }
}

int Baby_Eat_View::Cookie_Counter() const { return Food_Item[kCookie1]->getTag(); }
int Baby_Eat_View::Spoonful_Counter() const { return Food_Item[kSpoon]->getTag(); }

void Baby_Eat_View::Tool_Indication(int food) {
    Hand()->HideHand();
    // Both limits allow three helpings: cookie tags 1, 2, 3 and spoon tags 0, 1, 2 still get the
    // hand. The old hand is hidden before this test, so a call for a finished food just removes
    // it.
    if ((food == Cookies && Cookie_Counter() > 3) || (food == Cornflakes && Spoonful_Counter() > 2)) return;
    Sprite* target = Pick_Target(food);
    if (!target) return;
    Hand()->TapEffect(target->getPosition() + kHandAbove, 0.2f, kHandTapScale, kForever, kHandPointDown);
}

void Baby_Eat_View::Lips_Expression(int type) {
    // This happens even when the request is refused below, so any call cancels the coming sad
    // face. Other actions put on Bg_Sprite would be stopped here too.
    Bg_Sprite->stopAllActions();  // the idle timer
    // A happy face or chewing still under way is not interrupted (nor restarted from its own end).
    if (Lips_Sprite->getNumberOfRunningActions() > 0) return;
    switch (type) {
        case 1:
            // Type 1 leaves the mouth as it is and only arms the timer: after 8 s without another
            // call the baby turns sad.
            Bg_Sprite->runAction(Sequence::create(DelayTime::create(kIdleSadSeconds), CallFunc::create([this] {
                                                      Lips_Sprite->setTexture("BCV_C_Sad_Lip.png");
                                                  })));
            break;
        case 2:
            Lips_Sprite->setTexture("BCV_C_Happy_Lip.png");
            Lips_Sprite->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                                        // Set here directly because type 1 does not change
                                                        // the picture.
                                                        Lips_Sprite->setTexture("BCV_C_Normal_Lip.png");
                                                        Lips_Expression(1);
                                                    })));
            break;
        // Types 3 to 6 set a picture without running an action, so it stays until the next call,
        // which can replace it at once; they do not arm the idle timer.
        case 3: Lips_Sprite->setTexture("BCV_C_Normal_Lip.png"); break;
        case 4: Lips_Sprite->setTexture("BCV_C_Happy_Lip.png"); break;
        case 5: Lips_Sprite->setTexture("BCV_C_Sad_Lip.png"); break;
        case 6: Lips_Sprite->setTexture("BCV_C_Drink_Lip.png"); break;
        case 7: {
            Play_Sound("eat.mp3");
            // The last frame is the normal lip, so each round of chewing ends with the mouth at
            // rest.
            Animation* chew = Animation::create(
                {"BCV_C_Eat_Lip_1.png", "BCV_C_Eat_Lip_2.png", "BCV_C_Eat_Lip_3.png", "BCV_C_Normal_Lip.png"}, 0.2f, 3);
            Lips_Sprite->runAction(
                Sequence::create(Animate::create(chew), CallFunc::create([this] { Lips_Expression(3); })));
            break;
        }
        default: break;
    }
}
