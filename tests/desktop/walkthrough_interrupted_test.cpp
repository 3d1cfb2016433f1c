// Each level's walkthrough played again with interruptions at random moments: the exit popup opened
// and closed with No, or the application sent to the background and brought back. Both freeze the
// level, so it must play out exactly as without them: the same scenes and the same sounds in the
// same order. Script times are taken as game time (which stops while the game is frozen), so the
// script's touches reach the level in the same state.
// Then every drag of the walkthroughs interrupted while its tool is held: the held tool goes home
// silently and the drag, played again, goes on to the level's end; and a second finger during each
// drag changes nothing at all.
#include <random>
#include <set>

#include "desktop/Walkthrough_Player.h"

using namespace eng;

namespace {
struct Interrupt_Case {
    int level;
    uint32_t noiseSeed;
};

void PrintTo(const Interrupt_Case& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.noiseSeed; }
}  // namespace

class WalkthroughInterrupted : public Walkthrough_Player, public ::testing::WithParamInterface<Interrupt_Case> {};

TEST_P(WalkthroughInterrupted, PopupOrBackgroundAtAnyMomentChangesNothingInTheLevel) {
    const Interrupt_Case& c = GetParam();
    const Script script = LoadWalkthrough(c.level);
    ASSERT_FALSE(script.events.empty());

    Play(script, nullptr);
    const std::vector<std::string> plain = Story();
    ASSERT_GT(plain.size(), 10u);

    TearDown();
    SetUp();
    std::mt19937 rng(c.noiseSeed);
    Play(script, &rng);
    EXPECT_GE(interruptions_, 3);
    const std::vector<std::string> interrupted = Story();
    ExpectStoryRetold(plain, interrupted);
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

namespace {
enum class Held_Interrupt { Back, Background, Second_Finger };

struct Held_Case {
    int level;
    Held_Interrupt how;
};

void PrintTo(const Held_Case& c, std::ostream* os) {
    const char* how[] = {"back", "background", "second finger"};
    *os << "level " << c.level << " " << how[int(c.how)];
}

// One drag of finger 0 in the script: its down, its up, and the events before which the level
// held a tool and took input: the first, and one a few frames before the last (the tool is about
// to complete or be let go there; a frame or two of slack keeps the moment after a replayed drag).
struct Scripted_Drag {
    size_t down, up = std::string::npos, firstHeld = std::string::npos, lastHeld = std::string::npos;
    std::vector<size_t> held;
};
}  // namespace

class HeldDragInterrupted : public Walkthrough_Player, public ::testing::WithParamInterface<Held_Case> {
protected:
    static bool TakesInput() {
        return Director::instance().getEventDispatcher().isEnabled() && !Director::instance().isPaused() &&
               open_check == 0;
    }

    // A plain run that notes, for each drag, when the level held its tool.
    std::vector<Scripted_Drag> FindDrags(const Script& script) {
        std::vector<Scripted_Drag> drags;
        Play(script, nullptr, [&](Replay_State& st) {
            const Script_Event& e = script.events[st.next];
            if (e.finger != 0) return;
            if (e.kind == Script_Event::Kind::Down) drags.push_back(Scripted_Drag{st.next, std::string::npos, std::string::npos, std::string::npos, {}});
            if (drags.empty() || !st.down.count(0) || e.kind == Script_Event::Kind::Down) return;
            Scripted_Drag& d = drags.back();
            if (e.kind == Script_Event::Kind::Up) d.up = st.next;
            if ((e.kind == Script_Event::Kind::Move || e.kind == Script_Event::Kind::Up) && HoldsTool() && TakesInput()) {
                d.held.push_back(st.next);
            }
        });
        for (Scripted_Drag& d : drags) {
            if (d.held.empty()) continue;
            d.firstHeld = d.held.front();
            d.lastHeld = d.held[d.held.size() - std::min<size_t>(d.held.size(), 3)];
        }
        std::erase_if(drags, [](const Scripted_Drag& d) { return d.lastHeld == std::string::npos || d.up == std::string::npos; });
        return drags;
    }

    // Sounds the level started since trace line `from`: any while the game stood frozen, after
    // that any but the held tool's way home (the exit popup's tap left out).
    std::vector<std::string> SoundsSince(size_t from) const {
        std::vector<std::string> out;
        bool frozen = true;
        for (size_t i = from; i < session_->trace().size(); ++i) {
            const std::string& l = session_->trace()[i];
            if (l.find("sound resume-all") != std::string::npos) frozen = false;
            if (l.find("sound play") == std::string::npos || l.find("button_press.mp3") != std::string::npos) continue;
            if (frozen || l.find("Tool_Exit.mp3") == std::string::npos) out.push_back(l);
        }
        return out;
    }

    eng::Vec2 finger1_;
};

TEST_P(HeldDragInterrupted, EveryHeldToolGoesHomeSilentlyAndTheLevelStillPlaysToItsEnd) {
    const Held_Case& c = GetParam();
    const Script script = LoadWalkthrough(c.level);
    ASSERT_FALSE(script.events.empty());
    const std::vector<Scripted_Drag> drags = FindDrags(script);
    ASSERT_GE(drags.size(), 3u);
    const std::vector<std::string> plain = Story();
    const size_t plainCompletions = Count("View_Complete_Sfx.mp3"), plainTicks = Count("character give star.mp3");

    TearDown();
    SetUp();
    size_t nextDrag = 0, interrupted = 0, ahead = 0;
    Play(script, nullptr, [&](Replay_State& st) {
        if (nextDrag >= drags.size()) return;
        const Scripted_Drag& d = drags[nextDrag];
        const size_t at = c.how == Held_Interrupt::Second_Finger ? d.firstHeld : d.lastHeld;
        if (c.how == Held_Interrupt::Second_Finger && st.next == d.lastHeld) {
            // Lifted while the first finger still holds the tool.
            runner_->touchUp(finger1_, 1);
            ++nextDrag;
            return;
        }
        if (st.next != at) return;
        SCOPED_TRACE("the drag that starts at " + std::to_string(script.events[d.down].time) + " s, at " + std::to_string(script.events[at].time) + " s");
        if (!HoldsTool()) {
            // A tool that keeps its progress when let go (a shower, a soap) is done sooner the
            // second time, so the level can be ahead of the script here.
            ++ahead;
            ++nextDrag;
            return;
        }
        if (c.how == Held_Interrupt::Second_Finger) {
            // It comes down where the next drag takes its tool (or on this one's button) and wanders.
            finger1_ = script.events[nextDrag + 1 < drags.size() ? drags[nextDrag + 1].down : d.down].point;
            runner_->touchDown(finger1_, 1);
            ++interrupted;
            if (d.firstHeld == d.lastHeld) runner_->touchUp(finger1_, 1), ++nextDrag;
            return;
        }
        const size_t mark = session_->trace().size();
        if (c.how == Held_Interrupt::Back) {
            runner_->back();
            runner_->frames(1);
            ASSERT_EQ(open_check, 1);
        } else {
            care_game_on_pause();
            runner_->frames(20);
            care_game_on_resume();
        }
        // The child goes on with the drag to its end: nothing of it reaches the level.
        for (size_t i = st.next; i <= d.up; ++i)
            if (script.events[i].finger == 0) {
                Deliver(script.events[i], st);
                runner_->frames(1);
            }
        if (c.how == Held_Interrupt::Back) {
            EXPECT_TRUE(Director::instance().getEventDispatcher().isEnabled()) << "the popup must take touches";
            runner_->frames(30);
            runner_->tap(kNoButton);
            EXPECT_EQ(open_check, 0);
        }
        EXPECT_FALSE(HoldsTool());
        EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{});
        runner_->frames(150);  // the tool flies home, its button settles
        // The drag again, from its down.
        // A whole number of frames later, so that the script's events fall into frames as before.
        const double late = Director::instance().getTotalTime() - script.events[d.down].time - st.shift;
        st.shift += std::ceil(late * 60 - 1e-6) / 60;
        st.next = d.down;
        ++interrupted;
        ++nextDrag;
    });
    EXPECT_EQ(interrupted + ahead, drags.size());
    EXPECT_LE(ahead * 4, drags.size()) << ahead << " of " << drags.size() << " drags found the level ahead of the script";
    EXPECT_EQ(Count("View_Complete_Sfx.mp3"), plainCompletions);
    EXPECT_EQ(Count("character give star.mp3"), plainTicks);
    EXPECT_EQ(Count(" failed"), 0u);
    if (c.how == Held_Interrupt::Second_Finger) {
        const std::vector<std::string> twoFingers = Story();
        ExpectStoryRetold(plain, twoFingers);
    }
}

namespace {
std::vector<Held_Case> AllHeldCases() {
    std::vector<Held_Case> cases;
    for (int level = 1; level <= 6; ++level)
        for (Held_Interrupt how : {Held_Interrupt::Back, Held_Interrupt::Background, Held_Interrupt::Second_Finger})
            cases.push_back({level, how});
    return cases;
}
std::string HeldCaseName(const Held_Case& c) {
    const char* how[] = {"Back", "Background", "SecondFinger"};
    return "Level" + std::to_string(c.level) + "_" + how[int(c.how)];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Levels, HeldDragInterrupted, ::testing::ValuesIn(AllHeldCases()),
                         [](const auto& param) { return HeldCaseName(param.param); });
