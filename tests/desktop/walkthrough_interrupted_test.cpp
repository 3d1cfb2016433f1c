// Each level's walkthrough played again with interruptions at random moments: the exit popup opened
// and closed with No, or the application sent to the background and brought back. Both freeze the
// level, so it must play out exactly as without them: the same scenes and the same sounds in the
// same order. Script times are taken as game time (which stops while the game is frozen), so the
// script's touches reach the level in the same state.
#include <random>
#include <set>

#include "desktop/Script.h"
#include "game/AppEntry.h"
#include "game/GameFixture.h"
#include "game/Level_Registry.h"

using namespace eng;

namespace {
struct Interrupt_Case {
    int level;
    uint32_t noiseSeed;
};

void PrintTo(const Interrupt_Case& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.noiseSeed; }

constexpr Vec2 kNoButton{636, 80};

bool IsMenu(const std::string& scene) {
    return scene == "YOVA_Main_Screen" || scene == "YOVA_Level_Screen" || scene == "Loading_AD";
}
}  // namespace

class WalkthroughInterrupted : public GameFixture, public ::testing::WithParamInterface<Interrupt_Case> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSession(0, 1);  // the walkthroughs are written for seed 1
        Register_All_Levels();
    }

    // The walkthrough's input, timed by the game's own clock. With `rng`, now and then between
    // touches the exit popup opens, stays up for a while and is closed with No, or the game goes
    // to the background for a while.
    void Play(const Script& script, std::mt19937* rng) {
        auto& d = Director::instance();
        session_->Launch();
        std::set<int> down;
        double sceneSince = 0;
        std::string scene;
        size_t next = 0;
        while (next < script.events.size()) {
            while (next < script.events.size() && script.events[next].time <= d.getTotalTime() + 1e-9) {
                const Script_Event& e = script.events[next++];
                switch (e.kind) {
                    case Script_Event::Kind::Down: runner_->touchDown(e.point, e.finger); down.insert(e.finger); break;
                    case Script_Event::Kind::Move: runner_->touchMove(e.point, e.finger); break;
                    case Script_Event::Kind::Up: runner_->touchUp(e.point, e.finger); down.erase(e.finger); break;
                    case Script_Event::Kind::Back: d.queueKeyBack(); break;
                    default: break;
                }
            }
            if (SceneName() != scene) {
                scene = SceneName();
                sceneSince = d.getTotalTime();
            }
            if (rng && down.empty() && !IsMenu(scene) && d.getTotalTime() - sceneSince > 3.0 &&
                std::uniform_int_distribution<int>(0, 299)(*rng) == 0) {
                const int away = std::uniform_int_distribution<int>(1, 120)(*rng);
                if (std::uniform_int_distribution<int>(0, 1)(*rng) == 0) {
                    ++interruptions_;
                    care_game_on_pause();
                    runner_->frames(away);
                    care_game_on_resume();
                    continue;
                }
                runner_->back();
                if (open_check == 1) {
                    ++interruptions_;
                    runner_->frames(away);
                    runner_->touchDown(kNoButton);
                    runner_->frames(1);
                    runner_->touchUp(kNoButton);
                    EXPECT_EQ(open_check, 0);
                }
                continue;
            }
            runner_->frames(1);
        }
        runner_->frames(60);
    }

    // What the level did, in order: its scenes and its sounds (the popup's own tap sound left out).
    std::vector<std::string> Story() const {
        std::vector<std::string> story;
        for (const std::string& line : session_->traceLines(" ")) {
            std::string what = line.substr(line.find(' ') + 1);
            if (what.rfind("scene ", 0) == 0 ||
                (what.rfind("sound play ", 0) == 0 && what.find("button_press.mp3") == std::string::npos)) {
                // Effect ids count every sound, the popup's too.
                if (size_t id = what.find(" id="); id != std::string::npos)
                    what.erase(id, what.find(' ', id + 1) - id);
                story.push_back(what);
            }
        }
        return story;
    }

    int interruptions_ = 0;
};

TEST_P(WalkthroughInterrupted, PopupOrBackgroundAtAnyMomentChangesNothingInTheLevel) {
    const Interrupt_Case& c = GetParam();
    Script script;
    std::string error;
    ASSERT_TRUE(Script::load(std::string(CARE_SOURCE_DIR) + "/tools/walkthrough_level" + std::to_string(c.level) + ".txt",
                             script, error))
        << error;

    Play(script, nullptr);
    const std::vector<std::string> plain = Story();
    ASSERT_GT(plain.size(), 10u);

    TearDown();
    SetUp();
    std::mt19937 rng(c.noiseSeed);
    Play(script, &rng);
    EXPECT_GE(interruptions_, 3);
    const std::vector<std::string> interrupted = Story();
    size_t same = 0;
    while (same < plain.size() && same < interrupted.size() && plain[same] == interrupted[same]) ++same;
    EXPECT_EQ(same, plain.size()) << "first difference at " << same << ": "
                                  << (same < plain.size() ? plain[same] : "(end)") << " / "
                                  << (same < interrupted.size() ? interrupted[same] : "(end)");
    EXPECT_EQ(interrupted.size(), plain.size());
    EXPECT_EQ(Count(" failed"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkthroughInterrupted,
                         ::testing::Values(Interrupt_Case{1, 11}, Interrupt_Case{1, 12}, Interrupt_Case{2, 21},
                                           Interrupt_Case{2, 22}, Interrupt_Case{3, 31}, Interrupt_Case{3, 32},
                                           Interrupt_Case{4, 41}, Interrupt_Case{4, 42}, Interrupt_Case{5, 51},
                                           Interrupt_Case{5, 52}, Interrupt_Case{6, 61}, Interrupt_Case{6, 62}),
                         [](const auto& param) {
                             return "Level" + std::to_string(param.param.level) + "_" +
                                    std::to_string(param.param.noiseSeed);
                         });
