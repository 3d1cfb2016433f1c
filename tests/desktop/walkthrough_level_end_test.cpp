// Levels 1 to 5 played by their walkthroughs up to the Next button, which is then left alone: once
// the last task is done the character stays content, however long the child waits.
#include "desktop/Walkthrough_Player.h"

using namespace eng;

class LevelEndIdle : public Walkthrough_Player, public ::testing::WithParamInterface<int> {};

TEST_P(LevelEndIdle, NoSadFaceComesAfterTheLastTask) {
    Script script = LoadWalkthrough(GetParam());
    // The script ends with the tap on Next (a down and an up) and what follows it.
    while (!script.events.empty() && script.events.back().kind != Script_Event::Kind::Down) script.events.pop_back();
    ASSERT_FALSE(script.events.empty());
    script.events.pop_back();
    const double lastTouch = script.events.back().time;
    Play(script, nullptr);
    runner_->advance(40);
    ASSERT_FALSE(IsMenu(SceneName())) << SceneName();
    for (const std::string& l : session_->traceLines(Played("Girl_Idle_sad.mp3")))
        EXPECT_LT(TimeOf(l), lastTouch) << "sad after the last task: " << l;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEndIdle, ::testing::Range(1, 6),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });
