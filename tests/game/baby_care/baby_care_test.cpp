// Level 5 played from the level screen to the Next button with touches and drags only, and the
// scene's edge cases: the start, the baby's faces, the used diaper, a tool let go too early.
#include "game/baby_care/BabyCareFixture.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
constexpr float kEps = 0.01f;
}

class BabyCareTest : public BabyCareFixture {
protected:
    int ShownSpots() const {
        int n = 0;
        for (int k = 1; k <= 5; ++k) n += level_->powderSpot(k)->isVisible() ? 1 : 0;
        return n;
    }
    // Hand 5 taps above thumbnail k, pointing down.
    void ExpectHandTappingOn(int k) {
        ASSERT_TRUE(AdvanceUntil([&] { return Hand(5)->getOpacity() == 255; }, 2.5)) << "no hand for " << k;
        Vec2 expected = level_->thumb(k)->getPosition() + Vec2(0, 30);
        EXPECT_NEAR(Hand(5)->getPositionX(), expected.x, kEps) << k;
        EXPECT_NEAR(Hand(5)->getPositionY(), expected.y, kEps) << k;
        EXPECT_FLOAT_EQ(Hand(5)->getRotation(), -90) << k;
    }
    // Task k's tick has landed on its thumbnail and the next thumbnail was unlocked with a sparkle.
    void ExpectTaskFinished(int k) {
        EXPECT_TRUE(level_->thumbSign(k)->isVisible()) << k;
        EXPECT_NEAR(level_->thumbSign(k)->getScale(), 1.0f, kEps) << k;
        EXPECT_TRUE(level_->Tool_Enabled[k + 1]) << k;
        EXPECT_EQ(Plays("character give star.mp3"), static_cast<size_t>(k));
        EXPECT_EQ(Plays("Change_Sound.mp3"), static_cast<size_t>(k < 6 ? k + 1 : 6));
    }
};

TEST_F(BabyCareTest, PlayedThroughToNextAndTheLoadingScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    // The hint blinks on the used diaper; nothing on the panel yet.
    EXPECT_EQ(Hand(1)->getPosition(), level_->wornDyper()->getPosition());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(level_->thumb(k)->getScale(), 0) << k;

    // 0: the used diaper into the bin; the bin leaves and thumbnails 1 to 4 pop in.
    Down(Centre(level_->wornDyper()));
    EXPECT_EQ(Hand(1)->getPosition(), level_->dustBin()->getPosition());
    Slide(level_->dustBin()->getPosition() - Vec2(0, 50));
    Up();
    EXPECT_FALSE(level_->Is_Dragging);
    runner_->advance(0.5);
    EXPECT_TRUE(level_->binDyper()->isVisible());
    EXPECT_FALSE(level_->wornDyper()->isVisible());
    EXPECT_EQ(level_->wornDyper()->getPosition(), Vec2(384, 363));
    ASSERT_NO_FATAL_FAILURE(WaitThumb(4));
    EXPECT_NEAR(level_->dustBin()->getPositionX(), 34 - 300, kEps);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(level_->thumb(k)->getPosition(), Vec2(150.0f * k, 100)) << k;
    EXPECT_EQ(Plays("Button_Scale.mp3"), 4u);
    EXPECT_EQ(Plays("character give star.mp3"), 0u);  // the diaper has no thumbnail
    ExpectHandTappingOn(1);

    // 1: powder sprinkled on the five spots, then rubbed away; the bar follows the rubbing.
    ASSERT_NO_FATAL_FAILURE(SprinkleAll());
    EXPECT_EQ(level_->powderSpot(1)->getTag(), 5);
    EXPECT_TRUE(level_->Is_Rubbing);
    EXPECT_EQ(level_->progressBack()->getName(), "IN");
    std::vector<std::string> spray = session_->traceLines(Played("spray.mp3"));
    ASSERT_EQ(spray.size(), 1u);
    EXPECT_NE(spray[0].find("loop=1"), std::string::npos);
    runner_->advance(1.1);
    EXPECT_NEAR(level_->progressBack()->getPositionX(), 65, kEps);
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(RubSpot(k)) << k;
        EXPECT_NEAR(Bar(), 0.5f * static_cast<float>(PowderSteps()), kEps) << k;
    }
    EXPECT_NEAR(Bar(), 100, kEps);
    EXPECT_FALSE(level_->Is_Rubbing);
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(1));
    ExpectTaskFinished(1);
    EXPECT_EQ(level_->progressBack()->getName(), "OUT");
    EXPECT_LT(level_->progressBack()->getPositionX(), -500);
    EXPECT_EQ(Bar(), 0);
    ExpectHandTappingOn(2);

    // 2: the diaper put together in the popup; the baby wears it.
    runner_->tap(Thumb(2));
    EXPECT_TRUE(level_->popupBack()->isVisible());
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(level_->rawPart(t)->isVisible()) << t;
    EXPECT_EQ(Image(level_->thumb(2)), "BCV_PanalTool_2.png");
    ASSERT_NO_FATAL_FAILURE(PlayDiaperMaking());
    EXPECT_FALSE(level_->popupBack()->isVisible());
    EXPECT_FALSE(level_->dyperMake()->isVisible());
    EXPECT_TRUE(level_->wornDyper()->isVisible());
    EXPECT_EQ(Image(level_->wornDyper()), "BCV_Char_DyperNew.png");
    EXPECT_EQ(Plays("close.mp3"), 3u);
    ExpectTaskFinished(2);

    // 3: cream on the four sore spots; they fade while the clock runs.
    ASSERT_NO_FATAL_FAILURE(WaitThumb(3));
    ASSERT_NO_FATAL_FAILURE(CreamAll());
    EXPECT_EQ(level_->injury(1)->getTag(), 4);
    runner_->advance(0.1);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(level_->injuryCream(k)->getScale(), 1.0f, kEps) << k;
    ASSERT_TRUE(AdvanceUntilTrace(Played("clock_ticking.mp3"), 3));
    EXPECT_NEAR(level_->timer()->getPositionX(), 700, kEps);
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(3, 10));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(level_->injury(k)->getOpacity(), 0) << k;
    ExpectTaskFinished(3);

    // 4: oil poured and rubbed in; then thumbnails 5 and 6 take the panel.
    ASSERT_NO_FATAL_FAILURE(WaitThumb(4));
    ASSERT_NO_FATAL_FAILURE(PourOil());
    EXPECT_EQ(Plays("drop2.mp3"), 1u);
    EXPECT_TRUE(level_->Is_Rubbing);
    ASSERT_NO_FATAL_FAILURE(RubOil());
    runner_->advance(1.1);
    EXPECT_NEAR(level_->bodyOil()->getScale(), 1.0f, kEps);
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(4, 10));
    ASSERT_NO_FATAL_FAILURE(WaitThumb(6));
    EXPECT_EQ(level_->bodyOil()->getOpacity(), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_GT(level_->thumb(k)->getPositionX(), 1e7) << k;
    EXPECT_EQ(level_->thumb(5)->getPosition(), Vec2(250, 100));
    EXPECT_EQ(level_->thumb(6)->getPosition(), Vec2(500, 100));
    EXPECT_EQ(Plays("clock_ticking.mp3"), 2u);
    ExpectTaskFinished(4);
    ExpectHandTappingOn(5);

    // 5: the pacifier at the mouth opens the chooser; the third one is taken.
    ASSERT_NO_FATAL_FAILURE(PlayPacifier(3));
    EXPECT_TRUE(level_->mouthPecifire()->isVisible());
    EXPECT_EQ(Image(level_->mouthPecifire()), "BCV_Char_Use_3.png");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(level_->pecifireChoice(k)->getScale(), 0) << k;
    ExpectTaskFinished(5);

    // 6: the headphones end the level: music, the Next button.
    ASSERT_NO_FATAL_FAILURE(WaitThumb(6));
    Down(Thumb(6));
    Slide(level_->headPhone()->getPosition());
    Up();
    runner_->advance(0.3);
    EXPECT_TRUE(level_->headPhone()->isVisible());
    EXPECT_TRUE(level_->musicParticle()->isActive());
    EXPECT_EQ(Plays("BabyMusic.mp3"), 1u);
    EXPECT_EQ(Plays("character give star.mp3"), 6u);
    ASSERT_TRUE(stn_BabyCareView->nextButton()->isVisible());
    runner_->advance(2.5);
    EXPECT_TRUE(level_->thumbSign(6)->isVisible());
    // All done: the baby stays content while Next waits.
    const size_t sad = Plays("Girl_Idle_sad.mp3");
    runner_->advance(20);
    EXPECT_EQ(Plays("Girl_Idle_sad.mp3"), sad);
    runner_->tap(Centre(stn_BabyCareView->nextButton()));
    ASSERT_TRUE(AdvanceUntilTrace("scene Loading_AD", 0.5));
    EXPECT_EQ(isSelectedLevel, 6);
}

TEST_F(BabyCareTest, TheFirstSecondIgnoresTouchesAndTheBabyTurnsSadAfterEightSeconds) {
    Register_All_Levels();
    Register_Level(kLevel, &Baby_Care_View::createScene);
    const double start = OpenLevelFromTitle(kLevel, "Baby_Care_View");
    ASSERT_FALSE(std::isnan(start));
    level_ = MainLayer<Baby_Care_View>();
    ASSERT_NE(level_, nullptr);
    EXPECT_EQ(level_->getTag(), 100);
    EXPECT_EQ(hnd_BabyCareView[0], nullptr);
    for (int k = 1; k <= 5; ++k) EXPECT_NE(hnd_BabyCareView[k], nullptr) << k;
    EXPECT_EQ(hnd_BabyCareView[6], nullptr);

    runner_->advanceTo(start + 0.6);
    EXPECT_EQ(Hand(1)->getPosition(), Vec2(384, 363));  // the first hint at 0.5 s
    const size_t taps = Plays("button_press.mp3");
    Down(Centre(level_->wornDyper()));
    Slide(level_->dustBin()->getPosition());
    Up();
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_FALSE(level_->Is_Dragging);
    EXPECT_EQ(level_->wornDyper()->getPosition(), Vec2(384, 363));

    ASSERT_TRUE(AdvanceUntilTrace(Played("Girl_Idle_sad.mp3"), 9));
    EXPECT_NEAR(Times(Played("Girl_Idle_sad.mp3"))[0] - start, 8.0, 0.05);
    EXPECT_EQ(Image(level_->lips()), "BCV_C_Sad_Lip.png");
    // A pick cancels nothing more (the sad face came) but puts on the neutral mouth.
    runner_->tap(Centre(level_->wornDyper()));
    EXPECT_EQ(Image(level_->lips()), "BCV_C_Normal_Lip.png");
}

TEST_F(BabyCareTest, HappyFaceKeepsItsSecondThenANewEightSecondWait) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    // Picking and dropping restart the wait: no sad face at 8 s.
    runner_->advanceTo(levelStart_ + 7.0);
    ASSERT_NO_FATAL_FAILURE(BinTheDiaper());
    const std::vector<double> happy = Times(Played("Happy_1.mp3"));
    ASSERT_EQ(happy.size(), 1u);
    EXPECT_EQ(Plays("Girl_Idle_sad.mp3"), 0u);
    runner_->advanceTo(happy[0] + 0.5);
    EXPECT_EQ(Image(level_->lips()), "BCV_C_Happy_Lip.png");
    runner_->advanceTo(happy[0] + 1.05);
    EXPECT_EQ(Image(level_->lips()), "BCV_C_Normal_Lip.png");
    ASSERT_TRUE(AdvanceUntilTrace(Played("Girl_Idle_sad.mp3"), 9));
    EXPECT_NEAR(Times(Played("Girl_Idle_sad.mp3"))[0] - happy[0], 9.0, 0.05);
    EXPECT_EQ(Image(level_->lips()), "BCV_C_Sad_Lip.png");
}

TEST_F(BabyCareTest, UsedDiaperDroppedBesideTheBinSlidesBackAndIsOfferedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    Down(Centre(level_->wornDyper()));
    Slide({600, 600});
    Up();
    EXPECT_EQ(Plays("Tool_Exit.mp3"), 1u);
    runner_->advance(0.25);
    EXPECT_EQ(level_->wornDyper()->getPosition(), Vec2(384, 363));
    EXPECT_FALSE(level_->Tool_Enabled[1]);
    ASSERT_TRUE(AdvanceUntil([&] { return Hand(1)->getOpacity() > 0; }, 1.5));
    EXPECT_EQ(Hand(1)->getPosition(), Vec2(384, 363));

    // Thumbnails are not there yet; then the diaper goes in.
    ASSERT_NO_FATAL_FAILURE(BinTheDiaper());
    EXPECT_TRUE(level_->Tool_Enabled[1]);
}

TEST_F(BabyCareTest, TheHiddenOldDiaperCannotBeTakenAgainOnItsWayOut) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    Down(Centre(level_->wornDyper()));
    Slide(level_->dustBin()->getPosition() - Vec2(0, 50));
    Up();
    // Between the pick lock (0.6 s) and the bin's exit (1 s) the old diaper is hidden on the baby.
    runner_->advance(0.7);
    ASSERT_FALSE(level_->Tool_Enabled[1]);
    const size_t taps = Plays("button_press.mp3");
    Down({384, 363});
    Slide({120, 300});
    Up();
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    ASSERT_NO_FATAL_FAILURE(WaitThumb(4));
    EXPECT_NEAR(level_->dustBin()->getPositionX(), 34 - 300, kEps);
    EXPECT_EQ(Plays("Change_Sound.mp3"), 1u);
}

TEST_F(BabyCareTest, ToolLetGoEarlyReturnsAndKeepsItsProgress) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(BinTheDiaper());
    ASSERT_TRUE(AdvanceUntil([&] { return !Busy(level_->rightSign()) && !Busy(level_->dragTool()); }, 3));
    // Two spots, twice each; then the finger lifts.
    Down(Thumb(1));
    EXPECT_EQ(Image(level_->thumb(1)), "CM_Button_Common.png");
    EXPECT_EQ(Image(level_->dragTool()), "BCV_UseTool_1.png");
    EXPECT_TRUE(level_->powderParticle()->isActive());
    // Back and forth over two spots: each spot shown counts once, whatever else the path crosses.
    for (int k : {1, 2, 1, 2}) Slide(PowderFinger(k), 6);
    const int shown = ShownSpots();
    EXPECT_EQ(level_->powderSpot(1)->getTag(), shown);
    ASSERT_LT(shown, 5);
    Up();
    EXPECT_FALSE(level_->powderParticle()->isActive());
    EXPECT_TRUE(Busy(level_->dragTool()));
    runner_->advance(0.1);
    EXPECT_EQ(Image(level_->thumb(1)), "CM_Button_Common.png");
    runner_->advance(0.15);
    EXPECT_EQ(Image(level_->thumb(1)), "BCV_PanalTool_1.png");
    EXPECT_GT(level_->dragTool()->getPositionX(), 1e7);
    ASSERT_NO_FATAL_FAILURE(ExpectHandTappingOn(1));
    EXPECT_TRUE(Times("sound stop-all").size() >= 1u);

    EXPECT_EQ(level_->powderSpot(1)->getTag(), shown);
    EXPECT_EQ(ShownSpots(), shown);

    // Taken again: the spots shown stay, the others finish the sprinkling.
    Down(Thumb(1));
    for (int k = 1; k <= 5; ++k) Slide(PowderFinger(k), 6);
    EXPECT_EQ(level_->powderSpot(1)->getTag(), 5);
    EXPECT_TRUE(level_->Is_Rubbing);
}
