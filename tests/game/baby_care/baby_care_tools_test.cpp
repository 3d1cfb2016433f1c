// Level 5's tools at their edges: powder rubbing, the diaper popup's order, the lock after the
// cream, the oil's one step a second, and the pacifier chooser.
#include "game/baby_care/BabyCareFixture.h"

using namespace eng;

namespace {
constexpr float kEps = 0.01f;
}

class BabyCareToolsTest : public BabyCareFixture {};

TEST_F(BabyCareToolsTest, PowderRubbingStepsClearsSpotsAndFillsTheBarExactly) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(0));
    ASSERT_NO_FATAL_FAILURE(SprinkleAll());
    const double lastSpot = runner_->time();
    // The second after the last spot: rubbing and the back key do nothing.
    RubAround(level_->powderSpot(1)->getPosition(), 0.8, [] { return false; });
    EXPECT_EQ(PowderSteps(), 0);
    EXPECT_EQ(Bar(), 0);
    runner_->back();
    runner_->frames(1);
    EXPECT_EQ(open_check, 0);
    runner_->advanceTo(lastSpot + 1.05);

    // Spot 3 alone under the finger: 40 steps of 0.5 % clear it; then it takes no more.
    const Vec2 onlySpot3(298, 380);
    Sprite* spot = level_->powderSpot(3);
    RubAround(onlySpot3, 2, [&] { return spot->getOpacity() == 255 - 5 * 10; });
    EXPECT_NEAR(Bar(), 10 * 0.5f, kEps);
    ASSERT_TRUE(RubAround(onlySpot3, 2, [&] { return spot->getOpacity() == 0; }));
    EXPECT_NEAR(Bar(), 20, kEps);
    EXPECT_EQ(level_->powderSpot(2)->getTag(), 1);
    RubAround(onlySpot3, 0.5, [] { return false; });
    EXPECT_NEAR(Bar(), 20, kEps);
    EXPECT_EQ(level_->powderSpot(2)->getTag(), 1);

    // Lifting the finger brings the rub hint back; the other spots finish the task, the bar
    // reaching 100 % with the fifth.
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return Hand(1)->getOpacity() == 255; }, 1));
    EXPECT_EQ(Hand(1)->getPosition(), Vec2(317, 437));
    // Taps meanwhile renew the hint without piling moves up: the hand stays on its path.
    for (int i = 0; i < 3; ++i) {
        runner_->tap({700, 300});
        runner_->advance(0.1);
    }
    runner_->advance(0.5);
    EXPECT_GE(Hand(1)->getPositionX(), 317);
    EXPECT_LE(Hand(1)->getPositionX(), 473);
    EXPECT_GE(Hand(1)->getPositionY(), 430);
    EXPECT_LE(Hand(1)->getPositionY(), 437);
    Down(level_->powderSpot(1)->getPosition());
    Sprite* cleared = level_->powderSpot(2);
    for (int k : {1, 2, 4, 5}) {
        Sprite* s = level_->powderSpot(k);
        ASSERT_TRUE(RubAround(s->getPosition(), 4, [&] { return s->getOpacity() == 0 || cleared->getTag() == 4; }));
    }
    ASSERT_EQ(cleared->getTag(), 4);
    EXPECT_EQ(Plays("character give star.mp3"), 0u);
    EXPECT_LT(Bar(), 100);
    EXPECT_NEAR(Bar(), 0.5f * static_cast<float>(PowderSteps()), kEps);
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(RubSpot(k)) << k;
    EXPECT_NEAR(Bar(), 100, kEps);
    EXPECT_EQ(level_->powderSpot(2)->getTag(), 5);
    EXPECT_EQ(Plays("character give star.mp3"), 1u);
    EXPECT_GT(level_->rubHand()->getPositionX(), 1e7);
    // The rub sound at most once per 1.75 s.
    std::vector<double> rub = Times(Played("hand rub.mp3"));
    ASSERT_GE(rub.size(), 2u);
    for (size_t i = 1; i < rub.size(); ++i) EXPECT_GE(rub[i] - rub[i - 1], 1.75 - 1e-6);
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(1));
}

TEST_F(BabyCareToolsTest, DiaperPopupCountsOnlyTheExpectedTargetAndFinishesOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(1));
    runner_->tap(Thumb(2));
    ASSERT_TRUE(level_->popupBack()->isVisible());
    EXPECT_EQ(Hand(1)->getPosition(), level_->makeTarget(1)->getPosition());
    // Out of order and beside the targets: nothing; a thumbnail under the popup neither.
    for (Vec2 p : {Centre(level_->makeTarget(3)), Centre(level_->makeTarget(2)), Vec2(700, 900), Thumb(3)}) {
        runner_->tap(p);
        runner_->frames(1);
    }
    EXPECT_EQ(level_->dyperMake()->getTag(), 1);
    EXPECT_EQ(Plays("close.mp3"), 0u);
    EXPECT_EQ(Image(level_->dyperMake()), "BVC_Dyper_Make_0.png");

    const char* steps[] = {"BVC_Dyper_Make_1.png", "BVC_Dyper_Make_2.png", "BVC_Dyper_Make_3.png"};
    for (int t = 1; t <= 3; ++t) {
        runner_->tap(Centre(level_->makeTarget(t)));
        runner_->frames(1);
        EXPECT_EQ(Image(level_->dyperMake()), steps[t - 1]) << t;
        EXPECT_FALSE(level_->rawPart(t)->isVisible()) << t;
        if (t < 3) {
            EXPECT_EQ(Hand(1)->getPosition(), level_->makeTarget(t + 1)->getPosition()) << t;
        }
    }
    // The last target again before the popup closes: the diaper is made once.
    const double made = runner_->time();
    runner_->advance(0.3);
    runner_->tap(Centre(level_->makeTarget(3)));
    // Between the popup closing and the tick its thumbnail does not open the popup again.
    runner_->advanceTo(made + 1.5);
    ASSERT_FALSE(level_->popupBack()->isVisible());
    const size_t taps = Plays("button_press.mp3");
    runner_->tap(Thumb(2));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_FALSE(level_->popupBack()->isVisible());
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(2));
    runner_->advance(3);
    EXPECT_EQ(Plays("close.mp3"), 3u);
    EXPECT_EQ(Plays("character give star.mp3"), 2u);
    EXPECT_EQ(Plays("Change_Sound.mp3"), 3u);
}

TEST_F(BabyCareToolsTest, AfterTheCreamNoThumbnailForFiveSecondsAndTheClockRuns) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(2));
    Down(Thumb(3));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(level_->injuryHint(k)->isVisible()) << k;
    Slide(CreamFinger(4), 8);
    EXPECT_EQ(level_->injury(4)->getOpacity(), 250);
    EXPECT_FALSE(level_->injuryHint(4)->isVisible());
    // Off the creamed spot and back on it: not counted twice.
    Slide(CreamFinger(4) - Vec2(0, 60), 4);
    Slide(CreamFinger(4), 4);
    EXPECT_EQ(level_->injury(1)->getTag(), 1);
    for (int k : {1, 2, 3}) Slide(CreamFinger(k), 8);
    EXPECT_EQ(level_->injury(1)->getTag(), 4);
    Up();
    // The fourth spot may have been creamed on the way: the last cream sound tells when.
    ASSERT_EQ(Plays("cream.mp3"), 5u);  // one a spot and one at the end
    const double done = Times(Played("cream.mp3")).back();
    const size_t happy = Plays("Happy_1.mp3");

    // The oil's thumbnail is unlocked only 5.2 s later.
    const size_t taps = Plays("button_press.mp3");
    for (double t : {1.0, 3.0, 5.0}) {
        runner_->advanceTo(done + t);
        runner_->tap(Thumb(4));
        EXPECT_EQ(Plays("button_press.mp3"), taps) << t;
    }
    ASSERT_TRUE(AdvanceUntilTrace(Played("clock_ticking.mp3"), 1));
    EXPECT_NEAR(Times(Played("clock_ticking.mp3"))[0] - done, 2.0, 0.05);
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(3, 5));
    EXPECT_NEAR(Times(Played("character give star.mp3")).back() - done, 5.2, 0.05);
    // The callback's happy face and the completion's fall together: one laugh.
    EXPECT_EQ(Plays("Happy_1.mp3"), happy + 1);
    runner_->advanceTo(done + 8.1);
    EXPECT_NEAR(level_->timer()->getPositionX(), 1500, kEps);
    EXPECT_EQ(level_->dimLayer()->getOpacity(), 0);
    // The ticking is stopped by its own id when the hand has gone round.
    const std::string tick = session_->traceLines(Played("clock_ticking.mp3"))[0];
    const std::string id = tick.substr(tick.find("id=") + 3, tick.find(" loop") - tick.find("id=") - 3);
    std::vector<double> stopped = Times("sound stop id=" + id);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_NEAR(stopped[0] - done, 1.0 + 1.0 + 3.5, 0.05);
}

TEST_F(BabyCareToolsTest, OilRubsInOneStepASecondAndThePanelTurns) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(3));
    ASSERT_NO_FATAL_FAILURE(PourOil());
    EXPECT_EQ(Image(level_->thumb(4)), "BCV_PanalTool_4.png");
    EXPECT_NEAR(level_->bodyOil()->getScale(), 0.5f, kEps);
    runner_->advance(0.5);  // the bar waits a second before it slides in
    EXPECT_NEAR(level_->progressBack()->getPositionX(), 65, kEps);

    // Three seconds of fast rubbing: three steps, not more.
    Down(level_->bodyOil()->getPosition());
    const double start = runner_->time();
    RubAround(level_->bodyOil()->getPosition(), 2.9, [] { return false; });
    EXPECT_EQ(level_->bodyOil()->getTag(), 8);
    EXPECT_NEAR(level_->bodyOil()->getScale(), 0.8f, 0.02f);
    EXPECT_GT(Bar(), 40);
    EXPECT_LE(Bar(), 60);
    ASSERT_TRUE(RubAround(level_->bodyOil()->getPosition(), 3, [&] { return level_->bodyOil()->getTag() == 10; }));
    const double rubbed = runner_->time();
    EXPECT_NEAR(rubbed - start, 4.0, 0.1);
    Up();
    EXPECT_FALSE(level_->Is_Rubbing);
    // While the oil soaks in, its thumbnail is not taken again.
    const size_t taps = Plays("button_press.mp3");
    for (double t : {2.0, 5.0, 6.5}) {
        runner_->advanceTo(rubbed + t);
        Down(Thumb(4));
        Slide(level_->bodyOil()->getPosition(), 6);
        Up();
    }
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_EQ(Plays("drop2.mp3"), 1u);
    std::vector<double> sounds = Times(Played("cream apply.mp3"));
    for (size_t i = 1; i < sounds.size(); ++i) EXPECT_GE(sounds[i] - sounds[i - 1], 1.6 - 1e-6);

    // The clock after the bar leaves; the oil fades; then the panel turns to 5 and 6.
    ASSERT_TRUE(AdvanceUntil([&] { return Plays("character give star.mp3") == 4; }, 8));
    const double completed = Times(Played("character give star.mp3")).back();
    EXPECT_EQ(Plays("clock_ticking.mp3"), 2u);
    EXPECT_FALSE(level_->Is_Rubbing);
    EXPECT_NEAR(completed - rubbed, 6.8, 0.05);
    // Thumbnail 5 is still away at 1 s: the first hint falls off screen, the second lands.
    runner_->advanceTo(completed + 1.1);
    EXPECT_GT(Hand(5)->getPositionX(), 1e7);
    runner_->advanceTo(completed + 2.1);
    EXPECT_EQ(level_->thumb(5)->getPosition(), Vec2(250, 100));
    runner_->advanceTo(completed + 3.2);
    EXPECT_EQ(Hand(5)->getPosition(), Vec2(250, 130));
    EXPECT_EQ(Hand(5)->getOpacity(), 255);
}

TEST_F(BabyCareToolsTest, PacifierChooserTakesOneChoiceOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(4));
    ASSERT_NO_FATAL_FAILURE(OpenChooser());
    EXPECT_TRUE(level_->popupBack()->isVisible());
    EXPECT_EQ(Image(level_->thumb(5)), "BCV_PanalTool_5.png");
    const size_t taps = Plays("button_press.mp3");
    // Between the choices and on the thumbnails: nothing.
    for (Vec2 p : {Vec2(398, 480), Vec2(40, 980), Thumb(6)}) {
        runner_->tap(p);
        runner_->frames(1);
    }
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_FALSE(level_->mouthPecifire()->isVisible());

    // Choice 2, then choice 4 while 2 still pulses: 2 it is, and the task ends once.
    runner_->tap(Centre(level_->pecifireChoice(2)));
    runner_->advance(0.1);
    runner_->tap(Centre(level_->pecifireChoice(4)));
    EXPECT_EQ(Plays("button_press.mp3"), taps + 1);
    ASSERT_NO_FATAL_FAILURE(WaitTaskDone(5));
    runner_->advance(2.5);
    EXPECT_EQ(Image(level_->mouthPecifire()), "BCV_Char_Use_2.png");
    EXPECT_TRUE(level_->mouthPecifire()->isVisible());
    EXPECT_EQ(Plays("character give star.mp3"), 5u);
}
