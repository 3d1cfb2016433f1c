// The game played by its hints while a child keeps interrupting: now and then, while the player
// holds a finger down, the back key (the exit popup, then No) or the background. Whatever was held
// is let go by the game; the hints must still lead to the end of every level, with no step where
// no hint shows.
#include <random>

#include "desktop/Autoplay.h"
#include "desktop/Walkthrough_Player.h"

using namespace eng;

namespace {
// Between two interruptions the player gets time to do a step undisturbed: it does not know that
// its finger was taken away, and goes on with it until it lifts.
constexpr double kCalmSeconds = 10;
struct Case {
    const char* name;
    Autoplay::Mode mode;
    bool background;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

class AutoplayInterrupted : public GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSession(0, 1);
        Register_All_Levels();
    }
};

TEST_P(AutoplayInterrupted, HintsStillLeadToTheEnd) {
    Autoplay::Options options;
    options.mode = GetParam().mode;
    Autoplay player(options);
    std::mt19937 rng(7);
    session_->Launch();
    int interruptions = 0, popups = 0;
    bool down = false;
    double interruptAt = -1;  // this press's interruption, if it gets one
    double lastInterruption = -1e9;
    while (!player.Done() && runner_->time() < 6 * Autoplay::kLevelCapSeconds) {
        for (const Autoplay::Touch& t : player.Frame(runner_->time(), Director::instance().getRunningScene())) {
            if (t.kind == Autoplay::Touch::Kind::Down) runner_->touchDown(t.point, t.finger);
            else if (t.kind == Autoplay::Touch::Kind::Move) runner_->touchMove(t.point, t.finger);
            else runner_->touchUp(t.point, t.finger);
            if (t.finger == 0 && t.kind != Autoplay::Touch::Kind::Move) {
                down = t.kind == Autoplay::Touch::Kind::Down;
                interruptAt = down && runner_->time() - lastInterruption > kCalmSeconds &&
                                      std::uniform_int_distribution<int>(0, 2)(rng) == 0
                                  ? runner_->time() + std::uniform_real_distribution<double>(0.25, 1.5)(rng)
                                  : -1;
            }
        }
        runner_->frames(1);
        // One press in three is interrupted once, a quarter of a second to 1.5 s after it went down.
        if (!down || interruptAt < 0 || runner_->time() < interruptAt) continue;
        interruptAt = -1;
        lastInterruption = runner_->time();
        ++interruptions;
        if (GetParam().background) {
            care_game_on_pause();
            runner_->frames(30);
            care_game_on_resume();
        } else {
            runner_->back();
            runner_->frames(30);
            if (open_check == 1) {
                ++popups;
                runner_->touchDown(kNoButton, 5);
                runner_->frames(1);
                runner_->touchUp(kNoButton, 5);
            }
        }
    }
    EXPECT_GT(interruptions, 20);
    if (!GetParam().background) EXPECT_GT(popups, interruptions / 2) << "the back key mostly opens the exit popup";
    else EXPECT_EQ(popups, 0);
    ASSERT_EQ(player.Levels().size(), 6u) << player.Report();
    for (const Autoplay::Level_Report& level : player.Levels()) {
        EXPECT_TRUE(level.finished) << player.Report();
        EXPECT_TRUE(level.noHint.empty()) << player.Report();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayInterrupted,
                         ::testing::Values(Case{"exact_back", Autoplay::Mode::Exact, false},
                                           Case{"child_background", Autoplay::Mode::Child, true}),
                         [](const auto& param) { return std::string(param.param.name); });
