// The apple-juice kitchen: opened from level 2 by its button and played through touches, and with
// level 6's background.
#include "game/mom_eating/MomEatingFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"

using namespace eng;

// Plays the juice kitchen by touch, from the popup over level 2 to the drink in the level. Open
// starts the level and keeps the popup in kitchen_; tests then wait for KitchenReady before the
// next touch, since each step ends in a timed animation. Tool_Step carries the progress: 1 to 3
// are the dragged tools, 4 the switch, 5 the cap, 6 the pour and 7 the end. The global
// which_JuiceBG picks the background and has to be set before the kitchen is created.
class AppleJuiceTest : public MomEatingFixture {
protected:
    // A failed ASSERT here only leaves Open, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    void Open() {
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        kitchen_ = OpenPopup<BEV_AppleJuice_View>(MEV::Juice);
        ASSERT_NE(kitchen_, nullptr);
    }
    BEV_AppleJuice_View* kitchen_ = nullptr;
};

TEST_F(AppleJuiceTest, FromLevelTwoTheKitchenShowsTheRoomBackgroundAndBringsTheBannerBackWithTheSecondTool) {
    which_JuiceBG = 2;  // left by level 6; level 2 sets it back before it opens the kitchen
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(which_JuiceBG, 0);
    EXPECT_EQ(kitchen_->Background->describeContent(), "XJ_Bg.png");
    EXPECT_EQ(kitchen_->getTag(), 400);
    // Built with the banner hidden (a frame before it shows), and no top banner since.
    ASSERT_FALSE(Times("ad hideBannerAds").empty());
    // The latest hide marks the kitchen's opening; the next check rules out one from before the
    // level started.
    const double opened = Times("ad hideBannerAds").back();
    EXPECT_GT(opened, levelStart_);
    auto bannerShownSince = [&] {
        size_t n = 0;
        // Uses >= so that a banner shown at the very moment of the hide would count as well.
        for (double t : Times("ad showBannerAdsTop")) n += t >= opened;
        return n;
    };
    EXPECT_EQ(bannerShownSince(), 0u);
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 3));
    // The first tool has come; every hint after an arrival taps at tool 1's place.
    EXPECT_EQ(kitchen_->Tool_Come_Count, 1);
    runner_->advance(0.3);
    EXPECT_EQ(hnd_AppleJuice->hand()->getPosition(), Vec2(320, 609));
    Drag(Centre(kitchen_->Tool_Item[1]), kOverJar);
    EXPECT_EQ(kitchen_->Tool_Step, 2);
    EXPECT_EQ(bannerShownSince(), 0u);
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 5));
    EXPECT_EQ(bannerShownSince(), 1u);
    EXPECT_FLOAT_EQ(kitchen_->Mixer_Milk->getScale(), 1.0f);
    runner_->advance(0.3);
    EXPECT_EQ(hnd_AppleJuice->hand()->getPosition(), Vec2(320, 609));
}

TEST_F(AppleJuiceTest, AToolLetGoShortOfTheJarGoesBackAndTheStepStays) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 3));
    Down(Centre(kitchen_->Tool_Item[1]));
    // During a drag the tool on the shelf is hidden and Drag_Item shows its picture, so only one
    // of them is seen.
    EXPECT_FALSE(kitchen_->Tool_Item[1]->isVisible());
    EXPECT_EQ(kitchen_->Drag_Item->describeContent(), "BEC_AJ_UseTool_1.png");
    Slide({400, 300});
    Up();
    // Time for the trip back; after it the shelf tool is visible again and Drag_Item is parked far
    // off the screen.
    runner_->advance(0.25);
    EXPECT_TRUE(kitchen_->Tool_Item[1]->isVisible());
    EXPECT_EQ(kitchen_->Drag_Item->getPosition(), Vec2(100000000, 100000000));
    EXPECT_EQ(kitchen_->Tool_Step, 1);
    EXPECT_FALSE(kitchen_->Is_Dragging);
}

TEST_F(AppleJuiceTest, TheMixerTakesNoTouchWhileItRunsAndTheJuiceIsServedInLevelTwo) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int tool = 1; tool <= 3; ++tool) {
        // The next tool must have arrived before it can be dragged; each drop over the jar moves
        // Tool_Step on by one.
        ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 5)) << tool;
        Drag(Centre(kitchen_->Tool_Item[tool]), kOverJar);
        ASSERT_EQ(kitchen_->Tool_Step, tool + 1);
    }
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 2));
    EXPECT_EQ(kitchen_->Mixer_Cap->getOpacity(), 255);
    // Drag_Item now lies on the mixer unseen, while Mixer_Cap is what shows. Later taps on the cap
    // are therefore aimed at Drag_Item.
    EXPECT_EQ(kitchen_->Drag_Item->getOpacity(), 0);
    EXPECT_EQ(kitchen_->Drag_Item->getPosition(), Vec2(613, 723));
    runner_->tap(Centre(kitchen_->Mixer_Switch));
    EXPECT_EQ(kitchen_->Tool_Step, 5);
    EXPECT_EQ(kitchen_->Mixer_Switch->getName(), "ON");
    // While it mixes, neither the switch nor the cap takes a tap.
    runner_->advance(1.0);
    runner_->tap(Centre(kitchen_->Drag_Item));
    runner_->tap(Centre(kitchen_->Mixer_Switch));
    EXPECT_EQ(kitchen_->Tool_Step, 5);
    // A single play shows that the second tap on the switch did not start the mixer again.
    EXPECT_EQ(Plays("mixer_sound.mp3"), 1u);
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 3));
    EXPECT_EQ(kitchen_->Mixer_Fruit->describeContent(), "BEV_AJ_Ani_Juice_Animation_5.png");
    runner_->tap(Centre(kitchen_->Drag_Item));
    EXPECT_EQ(kitchen_->Tool_Step, 6);
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(kitchen_); }, 2));
    // The design area is 768 wide, so the cap has left past the right edge.
    EXPECT_GT(kitchen_->Drag_Item->getPositionX(), 768.0f);

    Drag(Centre(kitchen_->Mixer_Base), kOverGlass);
    ASSERT_EQ(kitchen_->Tool_Step, 7);
    // Taken right at the drop, so the 4.4 s below cover the pour, full by 2.5 s, and the way back
    // to the level.
    double poured = runner_->time();
    EXPECT_FALSE(kitchen_->Mixer_Back->isVisible());
    runner_->advance(2.5);
    EXPECT_FLOAT_EQ(kitchen_->Juice_Bar->getPercentage(), 100);
    ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 3));
    EXPECT_NEAR(runner_->time() - poured, 4.4, 0.05);
    EXPECT_TRUE(View_Done_Check);
    // The plate's tag tells the state of the food: 1 once it is served, -1 when it has been
    // finished. The drag to the mouth must wait for the first.
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == 1; }, 1.5));
    WaitIdle();
    Drag(Piece(MEV::Juice, 1), level_->Mouth_Centre());
    EXPECT_EQ(Plays("Char_drink.mp3"), 1u);
    EXPECT_EQ(level_->Lips->describeContent(), "MCV_Lips_2.png");
    // The drinking face closes again after 1.3 s.
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Lips->getNumberOfRunningActions() == 0; }, 2));
    EXPECT_EQ(level_->Lips->describeContent(), "MCV_Lips_1.png");
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == -1; }, 4));
    EXPECT_TRUE(level_->Food_Done[MEV::Juice]);
}

// Level 6 sets which_JuiceBG to 2 and pushes the same kitchen.
TEST_F(AppleJuiceTest, WithTheBabyFeedingValueTheKitchenShowsItsOwnBackground) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    // Set after the level has opened, and the kitchen is pushed directly: going through the
    // level's button would put the value back to 0, as the first test shows.
    which_JuiceBG = 2;
    Director::instance().pushScene(TransitionFade::create(0.5f, BEV_AppleJuice_View::createScene()));
    // The wait of up to 1 s leaves room for the 0.5 s fade.
    ASSERT_TRUE(AdvanceUntil([&] { return MainLayer<BEV_AppleJuice_View>() != nullptr; }, 1));
    EXPECT_EQ(MainLayer<BEV_AppleJuice_View>()->Background->describeContent(), "BEV_PopUp_BG.png");
}
