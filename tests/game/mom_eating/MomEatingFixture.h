#pragma once
// Level 2 reached from the title through real taps, with helpers that feed the mother and play the
// popups with touches only; the scenes' nodes are read for where to touch and what to check.
#include <string>

#include "game/GameFixture.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/levels/kitchens/BEV_AppleJuice_View.h"
#include "game/levels/kitchens/Milk_Popup.h"
#include "game/levels/mom_eating/Mom_Eating_View.h"
#include "game/levels/mom_eating/Mom_Sandwich_Popup.h"

class MomEatingFixture : public GameFixture {
protected:
    using MEV = Mom_Eating_View;

    // Title -> Play -> level screen -> second picture; returns once the buttons have popped in.
    void OpenLevel() {
        levelStart_ = OpenLevelFromTitle(2, "Mom_Eating_View");
        ASSERT_FALSE(std::isnan(levelStart_));
        level_ = MainLayer<MEV>();
        ASSERT_NE(level_, nullptr);
        runner_->advanceTo(levelStart_ + 1.6);
    }

    void Drag(eng::Vec2 from, eng::Vec2 to) {
        Down(from);
        Slide(to);
        Up();
    }

    // --- level 2 ---
    eng::Vec2 Button(int t) const { return Centre(level_->Food_Button[t]); }
    eng::Vec2 Piece(int t, int k) const { return Centre(level_->Plate_Food[t][k]); }
    // Nothing moving that blocks a touch: plate, lips and the pieces of the current course.
    bool LevelIdle() const {
        if (level_->Plate->getNumberOfRunningActions() > 0 || level_->Lips->getNumberOfRunningActions() > 0)
            return false;
        for (int k = 1; k <= level_->Food_Count[level_->Current_Food]; ++k)
            if (level_->Plate_Food[level_->Current_Food][k]->getNumberOfRunningActions() > 0) return false;
        return true;
    }
    void WaitIdle(double seconds = 8) { ASSERT_TRUE(AdvanceUntil([&] { return LevelIdle(); }, seconds)); }
    // The level is on top again and the return step (or a course end) has run.
    bool LevelOnTop() const { return MainLayer<MEV>() == level_; }

    // Picks a button whose course comes straight to the table and waits until it is there.
    void ServeOnPlate(int t) {
        runner_->tap(Button(t));
        ASSERT_EQ(level_->Plate->getTag(), 1) << t;
        WaitIdle();
    }
    // Drags piece k of the course on the table into the mouth.
    void Feed(int t, int k) {
        WaitIdle();
        Drag(Piece(t, k), level_->Mouth_Centre());
    }
    // Feeds every piece of the course and waits until the plate has left again.
    void EatCourse(int t) {
        for (int k = 1; k <= level_->Food_Count[t]; ++k) ASSERT_NO_FATAL_FAILURE(Feed(t, k)) << t << "/" << k;
        ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == -1; }, 6)) << t;
        WaitIdle();
    }

    // --- the popups, each pushed by its button and played by touch until the level is back ---
    template <class P>
    P* OpenPopup(int t) {
        runner_->tap(Button(t));
        if (!AdvanceUntil([&] { return MainLayer<P>() != nullptr; }, 2)) return nullptr;
        return MainLayer<P>();
    }
    void PlaySandwich() {
        auto* popup = OpenPopup<Mom_Sandwich_Popup>(MEV::Sandwich);
        ASSERT_NE(popup, nullptr);
        runner_->advance(1.1);  // the popup's first second
        const int order[] = {1, 2, 3, 4, 5, 6, 1};
        for (int i : order) {
            runner_->tap(Centre(popup->Ingredient[i]));
            runner_->advance(1.05);
        }
        ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 4));
    }
    // A finger point that puts the spoon's tip (the lower-left 50 x 90 of its box) on the hand.
    static eng::Vec2 SpoonOnHand(const Milk_Popup* popup) {
        eng::Rect hand = eng::worldBoundingBox(MP_Hand->hand());
        eng::Rect spoon = popup->Spoon_Sprite->getBoundingBox();
        eng::Vec2 tipCentreFromAnchor(spoon.minX() + 25 - popup->Spoon_Sprite->getPositionX(),
                                      spoon.minY() + 45 - popup->Spoon_Sprite->getPositionY());
        return eng::Vec2(hand.midX(), hand.midY()) - tipCentreFromAnchor;
    }
    bool SpoonIdle(const Milk_Popup* popup) const { return popup->Spoon_Sprite->getNumberOfRunningActions() == 0; }
    // Spoon to the tin, to the glass, then the stirring tap; returns at the tap.
    void MakeMilk(Milk_Popup* popup) {
        ASSERT_TRUE(AdvanceUntil([&] { return SpoonIdle(popup); }, 2));
        Down(Centre(popup->Spoon_Sprite));
        Slide(SpoonOnHand(popup));
        ASSERT_EQ(popup->Spoon_Sprite->getTag(), 1);
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return SpoonIdle(popup); }, 2));
        Down(Centre(popup->Spoon_Sprite));
        Slide(SpoonOnHand(popup));
        ASSERT_EQ(popup->Spoon_Sprite->getTag(), 2);
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return SpoonIdle(popup); }, 2));
        runner_->tap(Centre(popup->Spoon_Sprite));
        ASSERT_EQ(popup->Spoon_Sprite->getTag(), 3);
    }
    void PlayMilk() {
        auto* popup = OpenPopup<Milk_Popup>(MEV::Milk);
        ASSERT_NE(popup, nullptr);
        runner_->advance(1.1);
        ASSERT_NO_FATAL_FAILURE(MakeMilk(popup));
        ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 9));
    }

    // The kitchen takes a touch when the held item and the mixer stand still and the tool of the
    // step (if any) has arrived.
    static bool KitchenReady(const BEV_AppleJuice_View* k) {
        if (k->Drag_Item->getNumberOfRunningActions() > 0 || k->Mixer_Base->getNumberOfRunningActions() > 0) return false;
        int s = k->Tool_Step;
        return s > 3 || (k->Tool_Item[s]->isVisible() && k->Tool_Item[s]->getNumberOfRunningActions() == 0);
    }
    // Where the held tools meet the drop area over the jar, and the jar the glass.
    static constexpr eng::Vec2 kOverJar{617, 760};
    static constexpr eng::Vec2 kOverGlass{414, 330};
    // Plays the kitchen up to the pour (step 7); true when every step was taken.
    bool MakeJuice(BEV_AppleJuice_View* k) {
        for (int tool = 1; tool <= 3; ++tool) {
            if (!AdvanceUntil([&] { return KitchenReady(k); }, 5)) return false;
            Drag(Centre(k->Tool_Item[tool]), kOverJar);
            if (k->Tool_Step != tool + 1) return false;
        }
        if (!AdvanceUntil([&] { return KitchenReady(k); }, 2)) return false;
        runner_->tap(Centre(k->Mixer_Switch));
        if (!AdvanceUntil([&] { return KitchenReady(k); }, 4)) return false;
        runner_->tap(Centre(k->Drag_Item));  // the cap, invisible on the jar
        if (k->Tool_Step != 6 || !AdvanceUntil([&] { return KitchenReady(k); }, 2)) return false;
        Drag(Centre(k->Mixer_Base), kOverGlass);
        return k->Tool_Step == 7;
    }
    void PlayJuice() {
        auto* kitchen = OpenPopup<BEV_AppleJuice_View>(MEV::Juice);
        ASSERT_NE(kitchen, nullptr);
        ASSERT_TRUE(MakeJuice(kitchen));
        ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 6));
    }

    eng::Sprite* Hand() const { return MEV_Hand->hand(); }

    MEV* level_ = nullptr;
    double levelStart_ = 0;
};
