#pragma once
// Level 6 reached from the title through real taps, with helpers that answer its wishes, play its
// four kitchens and feed the baby with touches and drags only; nodes are read for where to touch
// and what to check.
#include <string>

#include "game/GameFixture.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/Level_Registry.h"
#include "game/levels/kitchens/BEV_AppleJuice_View.h"
#include "game/levels/kitchens/BEV_CornMil_View.h"
#include "game/levels/kitchens/BEV_JamSandwich_View.h"
#include "game/levels/baby_eat/Baby_Eat_View.h"
#include "game/levels/kitchens/Milk_Popup.h"

class BabyEatFixture : public GameFixture {
protected:
    static constexpr int kLevel = 6;
    using Food = Baby_Eat_View::Food;

    // Title -> Play -> level screen -> picture 6; returns at `into` seconds into the level.
    void OpenLevel(double into = 1.6) {
        Register_All_Levels();
        Register_Level(kLevel, &Baby_Eat_View::createScene);
        levelStart_ = OpenLevelFromTitle(kLevel, "Baby_Eat_View");
        ASSERT_FALSE(std::isnan(levelStart_));
        level_ = MainLayer<Baby_Eat_View>();
        ASSERT_NE(level_, nullptr);
        runner_->advanceTo(levelStart_ + into);
    }

    // A kitchen pushed over the running scene without a transition (for the kitchens' own tests).
    template <class K>
    K* OpenKitchen() {
        Launch();
        eng::Director::instance().pushScene(K::createScene());
        runner_->frames(1);
        return MainLayer<K>();
    }

    static std::string Image(const eng::Node* n) { return n->describeContent(); }
    static bool Idle(const eng::Node* n) { return n->getNumberOfRunningActions() == 0; }
    bool OnLevel() const { return MainLayer<Baby_Eat_View>() == level_; }
    eng::Sprite* Hand() const { return hnd_BabyEatView->hand(); }

    // The bubble is up with a wish and the panel takes taps; returns the wish (0 if none came).
    int WaitWish(double seconds = 6) {
        bool up = AdvanceUntil(
            [&] {
                return OnLevel() && !level_->Food_Active && level_->Think_Popup->isVisible() &&
                       level_->Think_Popup->getTag() > 0 && Idle(level_->Think_Popup) && Idle(level_->Drag_Item) &&
                       Idle(level_->Food_Button(level_->Think_Popup->getTag()));
            },
            seconds);
        return up ? level_->Think_Popup->getTag() : 0;
    }

    // The food is on the table and can be picked up.
    bool WaitFoodServed(double seconds) {
        return AdvanceUntil(
            [&] {
                if (!OnLevel() || !level_->Food_Active || !Idle(level_->Drag_Item)) return false;
                eng::Sprite* t = level_->Pick_Target(level_->Current_Food);
                return t && Idle(t) && t->getPositionX() > 0 && t->getPositionX() < 768;
            },
            seconds);
    }

    // Where the finger must go for the carried food to meet the mouth: the spoon hangs on the finger,
    // everything else is carried 50 points above it.
    eng::Vec2 MouthFinger(int food) const {
        eng::Vec2 mouth = Centre(level_->Mouth_Area);
        return food == Baby_Eat_View::Cornflakes ? mouth : mouth - eng::Vec2(0, 50);
    }

    // One bite or drink: pick the food up and bring it to the mouth; waits until the scene takes
    // touches again.
    void FeedOnce() {
        const int food = level_->Current_Food;
        Down(Centre(level_->Pick_Target(food)));
        ASSERT_TRUE(level_->Is_Dragging) << "food " << food << " not picked up";
        Slide(MouthFinger(food));
        ASSERT_FALSE(level_->Is_Dragging) << "food " << food << " did not reach the mouth";
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(level_->Drag_Item); }, 4));
    }

    // Feeds the served food to its end (three cookies, three spoonfuls, one glass or sandwich).
    void FeedAll() {
        const int bites = (level_->Current_Food == Baby_Eat_View::Cookies ||
                           level_->Current_Food == Baby_Eat_View::Cornflakes)
                              ? 3
                              : 1;
        for (int i = 0; i < bites; ++i) {
            ASSERT_TRUE(WaitFoodServed(3)) << "bite " << i;
            ASSERT_NO_FATAL_FAILURE(FeedOnce()) << "bite " << i;
        }
        ASSERT_FALSE(level_->Food_Active);
    }

    // Answers the shown wish with the right button, prepares it in its kitchen and feeds it.
    void PlayWish() {
        const int wish = WaitWish();
        ASSERT_GT(wish, 0) << "no wish came";
        runner_->tap(Centre(level_->Food_Button(wish)));
        ASSERT_TRUE(level_->Food_Active);
        ASSERT_NO_FATAL_FAILURE(PlayKitchen(wish));
        ASSERT_TRUE(WaitFoodServed(4)) << "food " << wish << " not served";
        ASSERT_NO_FATAL_FAILURE(FeedAll());
    }

    void PlayKitchen(int food) {
        if (food == Baby_Eat_View::Cookies) return;
        const char* names[] = {"", "", "BEV_AppleJuice_View", "Milk_Popup", "BEV_CornMil_View", "BEV_JamSandwich_View"};
        ASSERT_TRUE(AdvanceUntil([&] { return SceneName() == names[food]; }, 2)) << names[food];
        runner_->advance(0.6);  // the fade in
        switch (food) {
            case Baby_Eat_View::Apple_Juice: ASSERT_NO_FATAL_FAILURE(PlayAppleJuice(MainLayer<BEV_AppleJuice_View>())); break;
            case Baby_Eat_View::Milk: ASSERT_NO_FATAL_FAILURE(PlayMilk(MainLayer<Milk_Popup>())); break;
            case Baby_Eat_View::Cornflakes: ASSERT_NO_FATAL_FAILURE(PlayCornMilk(MainLayer<BEV_CornMil_View>())); break;
            case Baby_Eat_View::Jam_Sandwich: ASSERT_NO_FATAL_FAILURE(PlayJamSandwich(MainLayer<BEV_JamSandwich_View>())); break;
            default: break;
        }
        ASSERT_TRUE(AdvanceUntil([&] { return OnLevel(); }, 12)) << "kitchen " << food << " did not close";
        EXPECT_TRUE(View_Done_Check);
    }

    // --- the kitchens, played by touch ---
    // Drags from `from` to `to`; true when `done` held at the end of the slide.
    template <class Done>
    bool DragUntil(eng::Vec2 from, eng::Vec2 to, Done done) {
        Down(from);
        Slide(to);
        bool ok = done();
        Up();
        return ok;
    }

    void PlayCornMilk(BEV_CornMil_View* k) {
        ASSERT_NE(k, nullptr);
        for (int step = 1; step <= 2; ++step) {
            eng::Sprite* tool = k->Tool_Item[step];
            ASSERT_TRUE(AdvanceUntil([&] { return k->Tool_Step == step && tool->isVisible() && Idle(tool) && Idle(k->Drag_Item); }, 6))
                << "tool " << step;
            ASSERT_TRUE(DragUntil(Centre(tool), Centre(k->Drop_Area), [&] { return k->Tool_Step == step + 1; }))
                << "tool " << step << " not poured";
        }
    }

    void PlayJamSandwich(BEV_JamSandwich_View* k) {
        ASSERT_NE(k, nullptr);
        ASSERT_NO_FATAL_FAILURE(TapThumb(k, 1, BEV_JamSandwich_View::kSpoonStep));
        ASSERT_NO_FATAL_FAILURE(JamOnBread(k));
        ASSERT_NO_FATAL_FAILURE(RubJam(k));
        ASSERT_NO_FATAL_FAILURE(TapThumb(k, 3, BEV_JamSandwich_View::kSlicesStep));
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(k->Banana_Panel); }, 1));
        for (int d = 1; d <= BEV_JamSandwich_View::kSlices; ++d) ASSERT_NO_FATAL_FAILURE(LaySlice(k, d));
        ASSERT_EQ(k->Tool_Step, BEV_JamSandwich_View::kBreadStep);
        ASSERT_NO_FATAL_FAILURE(TapThumb(k, 1, BEV_JamSandwich_View::kDoneStep));
    }
    // Taps button i (1 bread, 3 banana) once the kitchen takes touches; the step must become `next`.
    void TapThumb(BEV_JamSandwich_View* k, int i, int next) {
        ASSERT_TRUE(AdvanceUntil(
            [&] { return Idle(k->Thumb_Item[i]) && Idle(k->Drag_Item) && eng::Director::instance().getEventDispatcher().isEnabled(); },
            3));
        runner_->tap(Centre(k->Thumb_Item[i]));
        runner_->frames(1);
        ASSERT_EQ(k->Tool_Step, next) << "button " << i;
    }
    // The finger that puts the spoon's bowl (50 left of and 150 below the finger) on `target`.
    static eng::Vec2 SpoonFingerFor(const eng::Node* target) { return Centre(target) + eng::Vec2(50, 150); }
    void JamOnBread(BEV_JamSandwich_View* k) {
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(k->Jam_Spoon) && Idle(k->Drag_Item); }, 1));
        Down(Centre(k->Jam_Spoon));
        ASSERT_TRUE(k->Is_Dragging);
        Slide(SpoonFingerFor(k->Jar_Area));
        ASSERT_EQ(k->Drag_Item->getTag(), 2) << "no jam on the spoon";
        runner_->advance(0.3);
        Slide(SpoonFingerFor(k->Jam_Spread));
        ASSERT_FALSE(k->Is_Dragging) << "the jam did not reach the bread";
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return k->Rub_Active; }, 2));
    }
    // Rubs to and fro over the jam until it has spread.
    void RubJam(BEV_JamSandwich_View* k) {
        eng::Vec2 c = Centre(k->Jam_Spread);
        Down(c);
        double end = runner_->time() + 15;
        for (int i = 0; k->Rub_Active && runner_->time() < end; ++i) {
            finger_ = c + eng::Vec2(static_cast<float>((i % 20) - 10), 0);
            runner_->touchMove(finger_);
            runner_->frames(1);
        }
        Up();
        ASSERT_FALSE(k->Rub_Active) << "the jam did not spread";
        ASSERT_EQ(k->Tool_Step, BEV_JamSandwich_View::kBananaButtonStep);
    }
    void LaySlice(BEV_JamSandwich_View* k, int d) {
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(k->Drag_Item); }, 1));
        const int placed = k->Banana_Slot[1]->getTag();
        Down(Centre(k->Banana_Piece[d]));
        ASSERT_TRUE(k->Is_Dragging) << "slice " << d;
        // The slice hangs above the finger (anchor at its bottom centre).
        Slide(k->Banana_Slot[d]->getPosition() - eng::Vec2(0, 10));
        Up();
        ASSERT_EQ(k->Banana_Slot[1]->getTag(), placed + 1) << "slice " << d << " not laid";
    }

    void PlayAppleJuice(BEV_AppleJuice_View* k) {
        ASSERT_NE(k, nullptr);
        for (int step = 1; step <= 3; ++step) {
            eng::Sprite* tool = k->Tool_Item[step];
            ASSERT_TRUE(AdvanceUntil([&] { return k->Tool_Step == step && tool->isVisible() && Idle(tool) && Idle(k->Drag_Item); }, 6))
                << "tool " << step;
            ASSERT_TRUE(DragUntil(Centre(tool), Centre(k->Drop_Area), [&] { return k->Tool_Step == step + 1; }))
                << "tool " << step << " not used";
        }
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(k->Drag_Item) && Idle(k->Mixer_Base); }, 2));
        runner_->tap(Centre(k->Mixer_Switch));
        ASSERT_TRUE(AdvanceUntil([&] { return k->Tool_Step == 5 && Idle(k->Mixer_Base); }, 5)) << "no mixing";
        runner_->tap(Centre(k->Drag_Item));
        ASSERT_TRUE(AdvanceUntil([&] { return k->Tool_Step == 6 && Idle(k->Drag_Item); }, 2)) << "cap stayed on";
        ASSERT_TRUE(DragUntil(Centre(k->Mixer_Base), Centre(k->Glass_Sprite), [&] { return k->Tool_Step == 7; }))
            << "juice not poured";
    }

    void PlayMilk(Milk_Popup* k) {
        ASSERT_NE(k, nullptr);
        for (int step : {-1, 1}) {
            ASSERT_TRUE(AdvanceUntil([&] { return k->Spoon_Sprite->getTag() == step && Idle(k->Spoon_Sprite); }, 4));
            Down(Centre(k->Spoon_Sprite));
            ASSERT_TRUE(k->Is_Dragging);
            // Put the spoon's tip (the lower-left 50 x 90 of its box) on the hand that marks the target.
            eng::Rect spoon = eng::worldBoundingBox(k->Spoon_Sprite);
            eng::Vec2 tipToCentre(spoon.size.width / 2 - 25, spoon.size.height / 2 - 45);
            Slide(Centre(MP_Hand->hand()) + tipToCentre);
            Up();
            ASSERT_NE(k->Spoon_Sprite->getTag(), step) << "spoon step " << step;
        }
        ASSERT_TRUE(AdvanceUntil([&] { return k->Spoon_Sprite->getTag() == 2 && Idle(k->Spoon_Sprite); }, 4));
        runner_->tap(Centre(k->Spoon_Sprite));
    }

    Baby_Eat_View* level_ = nullptr;
    double levelStart_ = 0;
};
