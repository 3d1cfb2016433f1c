// The sandwich tray, opened from level 2 by its button and played through taps.
#include "game/mom_eating/MomEatingFixture.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

using namespace eng;

// Adds one-tap steps to the level fixture, so a test can stop between ingredients, where
// PlaySandwich runs the tray through to the end.
class SandwichTest : public MomEatingFixture {
protected:
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // before they use popup_.
    void Open() {
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        popup_ = OpenPopup<Mom_Sandwich_Popup>(MEV::Sandwich);
        ASSERT_NE(popup_, nullptr);
        runner_->advance(1.1);
    }
    void Tap(int i) { runner_->tap(Centre(popup_->Ingredient[i])); }
    // Counts the six tray layers from index 1; Top_Slice is a separate sprite, so the count stays
    // 6 when the bread comes back.
    int LayersShown() const {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += popup_->Tray_Item[i]->isVisible();
        return n;
    }
    Mom_Sandwich_Popup* popup_ = nullptr;
};

TEST_F(SandwichTest, OnlyThePulsingIngredientTakesATapAndInputRestsASecondAfterEach) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(popup_->getTag(), 1100);
    EXPECT_GT(popup_->Ingredient[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(MSP_Hand->hand()->getPosition(), popup_->Ingredient[1]->getPosition() + Vec2(-25, 25));
    // Any other ingredient does nothing.
    for (int i = 2; i <= 6; ++i) Tap(i);
    EXPECT_EQ(LayersShown(), 0);
    EXPECT_EQ(popup_->Current_Ingredient, 1);

    // Accepted straight after five refused taps: a refused tap starts no rest.
    Tap(1);
    EXPECT_TRUE(popup_->Tray_Item[1]->isVisible());
    EXPECT_EQ(popup_->Ingredient[1]->getTag(), 1);
    EXPECT_EQ(popup_->Current_Ingredient, 2);
    // Within the second after a tap the next one is ignored.
    runner_->advance(0.5);
    Tap(2);
    EXPECT_FALSE(popup_->Tray_Item[2]->isVisible());
    // 0.5 + 0.55 = 1.05 s since the accepted tap, just past the rest; the ignored tap did not
    // extend it.
    runner_->advance(0.55);
    Tap(2);
    EXPECT_TRUE(popup_->Tray_Item[2]->isVisible());
    EXPECT_EQ(popup_->Ingredient[1]->getNumberOfRunningActions(), 0u);
    EXPECT_GT(popup_->Ingredient[3]->getNumberOfRunningActions(), 0u);
}

TEST_F(SandwichTest, TheBreadComesTwiceForTheTopSliceThenTheSandwichIsReadyAndThePopupGoes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int i = 1; i <= 6; ++i) {
        Tap(i);
        runner_->advance(1.05);
    }
    EXPECT_EQ(LayersShown(), 6);
    EXPECT_FALSE(popup_->Top_Slice->isVisible());
    // The bread's tag went to 1 when it was used; -1 with Current_Ingredient back at 1 makes it
    // the seventh tap's target.
    EXPECT_EQ(popup_->Ingredient[1]->getTag(), -1);
    EXPECT_EQ(popup_->Ingredient[1]->getOpacity(), 254);
    EXPECT_EQ(popup_->Current_Ingredient, 1);
    EXPECT_FALSE(View_Done_Check);

    Tap(1);
    double done = runner_->time();
    EXPECT_TRUE(popup_->Top_Slice->isVisible());
    EXPECT_FLOAT_EQ(popup_->Top_Slice->getRotation(), -25);
    // Set by the tap itself, while the popup is still on top.
    EXPECT_TRUE(View_Done_Check);
    // Input stays off until the level takes over.
    runner_->advance(1.5);
    EXPECT_FALSE(Director::instance().getEventDispatcher().isEnabled());
    ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 2));
    // Measured from the last tap: 1.5 s already advanced plus about 1.5 s of waiting.
    EXPECT_NEAR(runner_->time() - done, 3.0, 0.05);
    EXPECT_EQ(Plays("View_Complete_Sfx.mp3"), 1u);
}
