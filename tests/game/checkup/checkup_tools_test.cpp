// Level 1's tools at their edges: the panel during the blood-pressure measurement, cream taken up
// again after a drop, the scan on and off the cream, and the cream gauge after the scan.
#include "game/checkup/CheckUpFixture.h"
#include "engine/nodes/ProgressBar.h"

using namespace eng;

class CheckUpToolsTest : public CheckUpFixture {};

TEST_F(CheckUpToolsTest, PanelIsDeadDuringTheBloodPressureMeasurement) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayToolsUpTo(2));
    runner_->tap(Button(3));
    runner_->advance(1.2);
    ASSERT_EQ(level_->pressureMonitor()->getTag(), 1);
    size_t taps = Plays("button_press.mp3");
    // Its own button (open and not done), a done one, and a locked one: none counts now.
    for (int k : {3, 1, 4}) {
        runner_->tap(Button(k));
        runner_->advance(0.1);
    }
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_EQ(level_->pressureMonitor()->getTag(), 1);
    EXPECT_EQ(Plays("machine_button.mp3"), 2u);  // the thermometer's two
    // The pump button does.
    runner_->tap(Centre(level_->pressureButton()));
    EXPECT_EQ(level_->pressureMonitor()->getTag(), 2);
    runner_->advance(1.3);
    runner_->tap(Button(4));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    runner_->tap(Centre(level_->pressureButton()));
    EXPECT_EQ(level_->pressureMonitor()->getTag(), 0);
    ASSERT_NO_FATAL_FAILURE(WaitToolDone(3));
    // Afterwards the panel answers again.
    runner_->tap(Button(4));
    EXPECT_EQ(Plays("button_press.mp3"), taps + 1);
}

TEST_F(CheckUpToolsTest, CreamDroppedAfterFiveStrokesFinishesWithThreeMore) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayToolsUpTo(4));
    Down(Button(5));
    ASSERT_TRUE(CreamStrokes(5));
    runner_->advance(1.1);  // the fifth stroke's growth ends
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return level_->heldTool()->getNumberOfRunningActions() == 0; }, 1));
    EXPECT_EQ(Strokes(), 5);
    EXPECT_NEAR(level_->tummyCream()->getScale(), 0.7f, 0.01f);
    EXPECT_NEAR(level_->creamLevel()->getPercentage(), 62.5f, 0.01f);
    EXPECT_FALSE(level_->doneMark(5)->isVisible());
    EXPECT_EQ(level_->creamGauge()->getName(), "IN");

    Down(Button(5));
    ASSERT_TRUE(CreamStrokes(7));
    EXPECT_EQ(Plays("character give star.mp3"), 4u);
    ASSERT_TRUE(CreamStrokes(8));
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitToolDone(5));
    EXPECT_EQ(Strokes(), 8);
    EXPECT_NEAR(level_->creamLevel()->getPercentage(), 100, 0.01f);
    EXPECT_EQ(Plays("character give star.mp3"), 5u);
    // The sound never came closer than 1.6 s, the drop included.
    std::vector<double> cream = Times(Played("cream apply.mp3"));
    for (size_t i = 1; i < cream.size(); ++i) EXPECT_GE(cream[i] - cream[i - 1], 1.6 - 1e-6);
}

TEST_F(CheckUpToolsTest, ScanStepsOnlyOnTheCreamAndTheGaugeLeavesAfter) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayToolsUpTo(4));
    ASSERT_NO_FATAL_FAILURE(PlayCream());
    Down(Button(6));
    runner_->advance(0.3);
    EXPECT_EQ(level_->scanMonitor()->getName(), "Come");
    EXPECT_NEAR(level_->scanMonitor()->getPositionX(), 646, 0.01f);

    // Beside the cream (above it on the chest, and to its right) nothing happens.
    Rect cream = level_->tummyCream()->getBoundingBox();
    for (Vec2 probeAt : {Vec2(cream.midX(), cream.maxY() + 40), Vec2(cream.maxX() + 40, cream.midY())}) {
        Vec2 finger = probeAt + Vec2(30, -140);
        Slide(finger, 1);  // a jump, so the probe does not cross the cream on its way
        Rub(finger - Vec2(10, 0), finger + Vec2(10, 0), 2.0, [] { return false; });
    }
    EXPECT_EQ(level_->scanProbeArea()->getTag(), 0);
    EXPECT_EQ(level_->babyOnMonitor()->getOpacity(), 0);
    EXPECT_NEAR(level_->creamLevel()->getPercentage(), 100, 0.01f);

    // On it, one step while the gauge drops: 10 steps in a little over 5 s.
    double start = runner_->time();
    ASSERT_TRUE(ScanUntil([&] { return level_->scanProbeArea()->getTag() >= 10; }));
    EXPECT_GE(runner_->time() - start, 4.5);
    EXPECT_EQ(level_->babyOnMonitor()->getOpacity(), 100);
    EXPECT_EQ(level_->tummyCream()->getOpacity(), 155);
    ASSERT_TRUE(ScanUntil([&] { return level_->babyOnMonitor()->getOpacity() == 255; }));
    double scanned = runner_->time();
    EXPECT_EQ(level_->scanProbeArea()->getTag(), 23);
    Up();

    // The gauge stays 1.5 s, then slides out in 0.2 s and is emptied.
    runner_->advanceTo(scanned + 1.4);
    EXPECT_NEAR(level_->creamGauge()->getPositionX(), 65, 0.01f);
    EXPECT_EQ(level_->creamGauge()->getName(), "OUT");
    runner_->advanceTo(scanned + 1.75);
    EXPECT_NEAR(level_->creamGauge()->getPositionX(), -565, 0.01f);
    EXPECT_EQ(level_->creamLevel()->getPercentage(), 0);
    // The monitor leaves after 2 s.
    runner_->advanceTo(scanned + 3.1);
    EXPECT_GT(level_->scanMonitor()->getPositionX(), 1500);
}
