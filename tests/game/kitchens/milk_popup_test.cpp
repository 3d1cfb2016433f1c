// The milk popup, opened from level 2 by its button and played through touches.
#include "game/mom_eating/MomEatingFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressBar.h"
#include "game/menus/Exit_PopUp_Ad_View.h"

using namespace eng;

class MilkPopupTest : public MomEatingFixture {
protected:
    void Open() {
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        popup_ = OpenPopup<Milk_Popup>(MEV::Milk);
        ASSERT_NE(popup_, nullptr);
    }
    eng::Sprite* Spoon() const { return popup_->Spoon_Sprite; }
    Milk_Popup* popup_ = nullptr;
};

TEST_F(MilkPopupTest, TheSpoonSlidesInAndIgnoresTouchesUntilItRests) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(popup_->getTag(), 800);
    EXPECT_EQ(Spoon()->getTag(), -1);
    runner_->advance(0.6);
    ASSERT_GT(Spoon()->getNumberOfRunningActions(), 0u);
    Down(Centre(Spoon()));
    EXPECT_FALSE(popup_->Is_Dragging);
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return SpoonIdle(popup_); }, 1));
    EXPECT_EQ(Spoon()->getPosition(), Vec2(143, 540));
    // The hint taps just left of the spoon.
    runner_->advance(0.3);
    EXPECT_EQ(MP_Hand->hand()->getPosition(), Vec2(113, 540));
    EXPECT_FLOAT_EQ(MP_Hand->hand()->getRotation(), 200);
}

TEST_F(MilkPopupTest, ASpoonLetGoBeforeTheTinGoesHomeAndKeepsItsStep) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(AdvanceUntil([&] { return SpoonIdle(popup_); }, 2));
    Down(Centre(Spoon()));
    // Picked: the hand moves onto the tin, pointing down.
    EXPECT_EQ(MP_Hand->hand()->getPosition(), Vec2(600, 700));
    Slide({300, 300});
    // A second finger cannot take the held spoon.
    size_t taps = Plays("button_press.mp3");
    runner_->tap(Centre(Spoon()), 1);
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    Up();
    EXPECT_FALSE(popup_->Is_Dragging);
    ASSERT_TRUE(AdvanceUntil([&] { return SpoonIdle(popup_); }, 1.1));
    EXPECT_EQ(Spoon()->getPosition(), Vec2(143, 540));
    EXPECT_EQ(Spoon()->getTag(), -1);
}

TEST_F(MilkPopupTest, TinGlassAndStirTurnTheWaterToMilkAndThePopupGoesEightSecondsAfterTheTap) {
    ASSERT_NO_FATAL_FAILURE(Open());
    runner_->advance(1.1);
    ASSERT_NO_FATAL_FAILURE(MakeMilk(popup_));
    double tap = runner_->time();
    EXPECT_EQ(popup_->Spoon_Home, Vec2(325, 420));
    EXPECT_EQ(Plays("Spoon_Sugar_Sfx.mp3"), 2u);
    EXPECT_EQ(Plays("Stair_in_Glass.mp3"), 1u);
    runner_->advance(3.1);
    EXPECT_FLOAT_EQ(popup_->Milk_Bar->getPercentage(), 100);
    EXPECT_EQ(popup_->Water_Sprite->getOpacity(), 0);
    // No touch is handled after the stirring tap.
    runner_->tap(Centre(Spoon()));
    EXPECT_EQ(Spoon()->getTag(), 3);
    runner_->advance(1.5);
    EXPECT_EQ(Spoon()->describeContent(), "MP_Spoon_1.png");
    ASSERT_TRUE(AdvanceUntil([&] { return View_Done_Check; }, 1));
    EXPECT_NEAR(runner_->time() - tap, 5.0, 0.05);
    EXPECT_GT(Spoon()->getPositionX(), 768.0f);
    ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 4));
    EXPECT_NEAR(runner_->time() - tap, 8.0, 0.05);
    // Level 2 serves the glass full.
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == 1; }, 1));
    EXPECT_FALSE(level_->Plate->isVisible());
    EXPECT_FLOAT_EQ(level_->Liquid[MEV::Milk]->getPercentage(), 100);
}

TEST_F(MilkPopupTest, AfterTheStirringTapTheBackKeyStillOpensTheExitPopup) {
    ASSERT_NO_FATAL_FAILURE(Open());
    runner_->advance(1.1);
    ASSERT_NO_FATAL_FAILURE(MakeMilk(popup_));
    runner_->advance(0.5);
    runner_->back();
    runner_->frames(1);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(Director::instance().isPaused());
}
