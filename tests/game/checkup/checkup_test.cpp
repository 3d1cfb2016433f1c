// Level 1 played from the level screen to the Next button with touches and drags only, and the
// panel's edge cases.
#include "game/checkup/CheckUpFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressBar.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
// Slack for float positions and scales that are reached by running actions.
constexpr float kEps = 0.01f;

// Both limits are included. An empty label counts as -1, which lies below the ranges used here and
// also keeps std::stoi from throwing; text that does not start with a number would still throw.
bool ReadingIn(const Label* l, int low, int high) {
    int v = std::stoi(l->getString().empty() ? "-1" : l->getString());
    return v >= low && v <= high;
}
}  // namespace

// Plays the level by touch and checks it against node states and the session's trace of sounds and
// scenes. The helpers check the state between two tools: the tick on the finished button and the
// hand on the next one. Sound counts run on through a whole test, so expected numbers include what
// earlier steps played.
class CheckUpTest : public CheckUpFixture {
protected:
    // Waits up to 2 s for the hand to be fully opaque before reading its place, 30 points above
    // the button's position. A failed wait leaves only this helper, and the calling test goes on.
    void ExpectHandTappingOn(int k) {
        ASSERT_TRUE(AdvanceUntil([&] { return Hand()->getOpacity() == 255; }, 2.0)) << "no hand for tool " << k;
        Vec2 expected = level_->panelButton(k)->getPosition() + Vec2(0, 30);
        EXPECT_NEAR(Hand()->getPositionX(), expected.x, kEps) << k;
        EXPECT_NEAR(Hand()->getPositionY(), expected.y, kEps) << k;
        EXPECT_FLOAT_EQ(Hand()->getRotation(), -90) << k;
    }
    // The tick has landed on button k, and the next tool is offered with a sparkle.
    void ExpectToolFinished(int k) {
        EXPECT_TRUE(level_->doneMark(k)->isVisible()) << k;
        EXPECT_NEAR(level_->doneMark(k)->getScale(), 1.0f, kEps) << k;
        // The star sound is counted from the start of the session, so this holds only if the tools
        // were finished in order from 1 with none repeated: after tool 3 it must have played 3
        // times.
        EXPECT_EQ(Plays("character give star.mp3"), static_cast<size_t>(k));
        // The last tool has no button after it, so neither the change sound nor a hand is
        // expected.
        if (k < CheckUp_View::kTools) {
            EXPECT_EQ(Plays("Change_Sound.mp3"), static_cast<size_t>(k));
            ExpectHandTappingOn(k + 1);
        }
    }
};

TEST_F(CheckUpTest, PlayedThroughToNextAndTheLoadingScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    // The taps on the way from the title may have played this sound already, so later checks
    // compare with this count and not with zero.
    const size_t menuTaps = Plays("button_press.mp3");
    runner_->advanceTo(levelStart_ + 2.0);
    // Page 1 and the hand on button 1.
    for (int k = 1; k <= 4; ++k) {
        // The four buttons stand at x 150, 300, 450 and 600.
        EXPECT_NEAR(level_->panelButton(k)->getPositionX(), 150.0f * static_cast<float>(k), kEps);
        EXPECT_NEAR(level_->panelButton(k)->getScale(), 1.0f, kEps);
    }
    EXPECT_EQ(Plays("Button_Scale.mp3"), 4u);
    ExpectHandTappingOn(1);

    // 1: stethoscope on the chest; the heart display comes in and the heart beats ten times.
    Down(Button(1));
    EXPECT_EQ(Plays("button_press.mp3"), menuTaps + 1);
    EXPECT_EQ(Image(level_->panelButton(1)), "CM_Button_Common.png");
    EXPECT_EQ(Image(level_->heldTool()), "CV_UseTool_1.png");
    // While the tool is held the hand no longer points at the panel but at the place where the
    // tool is to go.
    EXPECT_EQ(Hand()->getPosition(), level_->chestArea()->getPosition());
    Slide(Centre(level_->chestArea()));
    // Taken before the finger is lifted, so the 1.1 s below run from the drop itself.
    double snapped = runner_->time();
    Up();
    runner_->advanceTo(snapped + 1.1);
    EXPECT_NEAR(level_->heldTool()->getPositionX(), 380, kEps);
    EXPECT_NEAR(level_->heldTool()->getPositionY(), 444, kEps);
    EXPECT_NEAR(level_->heartDisplay()->getPositionX(), 680, kEps);
    ASSERT_NO_FATAL_FAILURE(WaitToolDone(1));
    std::vector<double> beats = Times(Played("heart_beat.mp3"));
    ASSERT_EQ(beats.size(), 10u);
    // Ten beats leave nine gaps of 0.4 s, about 3.6 s from first to last.
    for (size_t i = 1; i < beats.size(); ++i) EXPECT_NEAR(beats[i] - beats[i - 1], 0.4, 0.02);
    EXPECT_GT(level_->heartDisplay()->getPositionX(), 1400);
    ExpectToolFinished(1);

    // 2: thermometer at the mouth, two readings with a beep each.
    PlayThermometer();
    EXPECT_EQ(Plays("machine_button.mp3"), 2u);
    EXPECT_TRUE(ReadingIn(level_->heldToolReading(), 90, 100)) << level_->heldToolReading()->getString();
    ExpectToolFinished(2);

    // 3: blood pressure, worked on the monitor's pump button.
    runner_->tap(Button(3));
    runner_->advance(1.2);
    EXPECT_NEAR(level_->pressureMonitor()->getPositionX(), 608, kEps);
    EXPECT_EQ(Hand()->getPosition(), level_->pressureButton()->getPosition());
    // The pump takes two taps: this one starts the reading, and the one after the reading finishes
    // the tool.
    runner_->tap(Centre(level_->pressureButton()));
    EXPECT_EQ(Image(level_->pressureButton()), "CV_UseTool_Button_2.png");
    runner_->advance(1.3);
    // The count includes the thermometer's two beeps, so two of the four belong to this tool.
    EXPECT_EQ(Plays("machine_button.mp3"), 4u);
    EXPECT_TRUE(ReadingIn(level_->pressureReading(), 100, 120)) << level_->pressureReading()->getString();
    runner_->tap(Centre(level_->pressureButton()));
    ASSERT_NO_FATAL_FAILURE(WaitToolDone(3));
    // The monitor has moved 1000 points to the right of its working place at 608.
    EXPECT_NEAR(level_->pressureMonitor()->getPositionX(), 1608, kEps);
    ExpectToolFinished(3);

    // 4: the drip runs by itself; then page 2 with tools 5 and 6.
    ASSERT_NO_FATAL_FAILURE(PlayDrip());
    EXPECT_NEAR(level_->dripLevel()->getPercentage(), 0, kEps);
    EXPECT_GT(level_->dripStand()->getPositionX(), 1000);
    // Such a huge x is how a node taken out of play shows here; the held tool is checked the same
    // way after it goes back.
    for (int k = 1; k <= 4; ++k) EXPECT_GT(level_->panelButton(k)->getPositionX(), 1e7) << k;
    EXPECT_NEAR(level_->panelButton(5)->getPositionX(), 250, kEps);
    EXPECT_NEAR(level_->panelButton(6)->getPositionX(), 500, kEps);
    ExpectToolFinished(4);

    // 5: eight strokes of cream; the sound at most once per 1.6 s.
    Down(Button(5));
    runner_->advance(0.3);
    // The tools share one held node and one reading label, so the thermometer's number has to be
    // cleared before the next tool shows.
    EXPECT_EQ(level_->heldToolReading()->getString(), "") << "the thermometer's reading on the cream tube";
    EXPECT_EQ(level_->creamGauge()->getName(), "IN");
    EXPECT_NEAR(level_->creamGauge()->getPositionX(), 65, kEps);
    // CreamStrokes leaves the finger down, so the tool is let go separately below.
    ASSERT_TRUE(CreamStrokes(8));
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitToolDone(5));
    std::vector<double> cream = Times(Played("cream apply.mp3"));
    // At least four sounds are required so that the loop below has gaps to compare; with one sound
    // or none it would pass without checking anything.
    ASSERT_GE(cream.size(), 4u);
    // The tiny allowance covers rounding in the trace times.
    for (size_t i = 1; i < cream.size(); ++i) EXPECT_GE(cream[i] - cream[i - 1], 1.6 - 1e-6);
    EXPECT_NEAR(level_->tummyCream()->getScale(), 1.0f, kEps);
    EXPECT_NEAR(level_->creamLevel()->getPercentage(), 100, kEps);
    ExpectToolFinished(5);

    // 6: the scan, with the machine humming until the baby shows.
    Down(Button(6));
    EXPECT_EQ(level_->heldToolReading()->getString(), "");
    std::vector<std::string> hum = session_->traceLines(Played("sonography machine.mp3"));
    // One start with the loop flag, so the hum is a single looping sound and is not started again
    // by the strokes.
    ASSERT_EQ(hum.size(), 1u);
    EXPECT_NE(hum[0].find("loop=1"), std::string::npos);
    ASSERT_TRUE(ScanUntil([&] { return level_->babyOnMonitor()->getOpacity() == 255; }));
    // Read as soon as the baby is fully opaque, because the end of the hum and the final burst are
    // both measured from this moment.
    double scanned = runner_->time();
    EXPECT_EQ(level_->scanProbeArea()->getTag(), 23);
    EXPECT_EQ(level_->tummyCream()->getOpacity(), 0);
    std::vector<double> stops = Times("sound stop-all");
    ASSERT_FALSE(stops.empty());
    EXPECT_NEAR(stops.back(), scanned, 0.02);
    // The last stop must come after the hum began, otherwise an earlier stop could be mistaken for
    // the one that ends it.
    EXPECT_GT(stops.back(), TimeOf(hum[0]));
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitToolDone(6, 4));
    ExpectToolFinished(6);

    // The level is complete: the burst 1 s later, and Next.
    std::vector<double> burst = Times(Played("View_Complete_Sfx.mp3"));
    ASSERT_EQ(burst.size(), 1u);
    // Half a second for the tool to end, then one more to the burst: a scan completed at 60.0 s
    // puts the sound between 61.45 and 61.55 s.
    EXPECT_NEAR(burst[0] - scanned, 0.5 + 1.0, 0.05);
    ASSERT_TRUE(stn_checkupView->nextButton()->isVisible());
    runner_->tap(Centre(stn_checkupView->nextButton()));
    ASSERT_TRUE(AdvanceUntilTrace("scene Loading_AD", 0.5));
    // Next has moved the selection on from this first level to the second.
    EXPECT_EQ(isSelectedLevel, 2);
}

TEST_F(CheckUpTest, LockedAndFinishedButtonsIgnoreTouches) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    const size_t menuTaps = Plays("button_press.mp3");
    // Button 2 before tool 1 is done.
    runner_->tap(Button(2));
    runner_->advance(0.5);
    // No press sound, no current tool and the button's own picture together show that the tap was
    // not taken.
    EXPECT_EQ(Plays("button_press.mp3"), menuTaps);
    EXPECT_EQ(level_->Current_Tool, 0);
    EXPECT_EQ(Image(level_->panelButton(2)), "CV_PanalTool_2.png");
    // A drag from a locked button moves nothing.
    Down(Button(2));
    Slide(Centre(level_->mouthArea()));
    Up();
    // The thermometer beeps with this sound, so silence means that it never started measuring.
    EXPECT_EQ(Plays("machine_button.mp3"), 0u);

    ASSERT_NO_FATAL_FAILURE(PlayStethoscope());
    size_t taps = Plays("button_press.mp3");
    // The place of the put-away tool is kept, so that even a short move by the drag below would
    // show.
    Vec2 parked = level_->heldTool()->getPosition();
    Down(Button(1));
    Slide(Centre(level_->chestArea()));
    Up();
    runner_->advance(2.0);
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    // These are the ten beats of the one real use; a second run would make them twenty.
    EXPECT_EQ(Plays("heart_beat.mp3"), 10u);
    EXPECT_EQ(level_->heldTool()->getPosition(), parked);
    EXPECT_EQ(Image(level_->panelButton(1)), "CV_PanalTool_1.png");
}

TEST_F(CheckUpTest, IdleMotherLooksSadAfterEightSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_TRUE(AdvanceUntilTrace(Played("Girl_Idle_sad.mp3"), 8.0));
    // OpenLevel has already used 1.6 s, so the wait above could also accept a late sound; this
    // line ties it to 8 s after the level's start.
    EXPECT_NEAR(Times(Played("Girl_Idle_sad.mp3"))[0] - levelStart_, 8.0, 0.05);
    EXPECT_EQ(Image(level_->lips()), "MCV_Lips_3.png");
    // Taking a tool brings the neutral face back.
    Down(Button(1));
    EXPECT_EQ(Image(level_->lips()), "MCV_Lips_1.png");
}

TEST_F(CheckUpTest, TakingAToolCancelsTheIdleTimerUntilItIsLetGo) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    runner_->advanceTo(levelStart_ + 5.0);
    Down(Button(1));
    Slide(Button(1) + Vec2(0, 100));  // held, away from the chest
    // This is 9 s after the tool was taken and 6 s after the first timer would have run out, so
    // neither a timer left running nor one restarted by the touch goes unnoticed.
    runner_->advanceTo(levelStart_ + 14.0);
    EXPECT_EQ(Plays("Girl_Idle_sad.mp3"), 0u);
    Up();
    double released = runner_->time();
    ASSERT_TRUE(AdvanceUntilTrace(Played("Girl_Idle_sad.mp3"), 8.1));
    // The full 8 s count again from the release, not from what was left of the first wait.
    EXPECT_NEAR(Times(Played("Girl_Idle_sad.mp3"))[0] - released, 8.0, 0.05);
}

TEST_F(CheckUpTest, StethoscopeLetGoBeforeTheChestGoesBackToItsButton) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    Down(Button(1));
    Slide({150, 300});
    // Makes sure of the test's own premise: if the images overlapped here, letting go would count
    // as reaching the chest.
    ASSERT_FALSE(level_->heldTool()->getBoundingBox().intersectsRect(level_->chestArea()->getBoundingBox()));
    Up();
    EXPECT_EQ(Plays("Tool_Exit.mp3"), 1u);
    runner_->advance(0.25);
    EXPECT_GT(level_->heldTool()->getPositionX(), 1e7);
    EXPECT_EQ(Image(level_->panelButton(1)), "CV_PanalTool_1.png");
    ExpectHandTappingOn(1);
    EXPECT_EQ(Plays("heart_beat.mp3"), 0u);
    // It can be taken again and used.
    ASSERT_NO_FATAL_FAILURE(PlayStethoscope());
    EXPECT_EQ(Plays("heart_beat.mp3"), 10u);
}

TEST_F(CheckUpTest, BackKeyAndHomeButtonOpenTheExitPopup) {
    for (bool viaHome : {false, true}) {
        SCOPED_TRACE(viaHome ? "home button" : "back key");
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        runner_->advanceTo(levelStart_ + 2.1);
        if (viaHome)
            runner_->tap(Centre(stn_checkupView->homeButton()));
        else
            runner_->back();
        // The popup is looked for after one more frame, which lets the key or tap take effect.
        runner_->frames(1);
        EXPECT_EQ(open_check, 1);
        EXPECT_TRUE(Director::instance().isPaused());
        EXPECT_TRUE(session_->traceContains("ad showRectangleBanner 1"));
        // The first pass ends with the popup open and the director paused, so the fixture is taken
        // down and set up by hand to give the second way in a fresh session. The SetUp after the
        // last pass is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}
