// A child does not follow the hints: each level and each popup scene under minutes of random taps,
// drags, held and second fingers, back presses and trips to the background. The game must never
// crash, never freeze without its exit popup, never log a failure, and after every burst the back
// key must open the exit popup, No must close it, and the scene must take a touch again (the
// sanitizer build runs this too).
// CARE_RANDOM_PLAY_EVENTS=N gives each case a budget of N random input events instead of its
// minutes of play, and prints what it met: the long run of tools/random_play_soak.sh.
#include <cstdlib>
#include <cstdio>
#include <random>
#include <tuple>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Transition.h"
#include "game/AppEntry.h"
#include "game/GameFixture.h"
#include "game/Level_Registry.h"
#include "game/Scene_Frame.h"
#include "game/levels/kitchens/BEV_AppleJuice_View.h"
#include "game/levels/kitchens/BEV_CornMil_View.h"
#include "game/levels/kitchens/BEV_JamSandwich_View.h"
#include "game/levels/kitchens/Milk_Popup.h"
#include "game/levels/mom_care/X_Ray_Jigsaw.h"
#include "game/levels/mom_eating/Mom_Sandwich_Popup.h"

using namespace eng;

namespace {
struct Level_Case {
    int level;
    const char* scene;
    Vec2 picture;  // a point of the level screen inside this level's picture only
    // A popup scene played on its own, pushed over the title as a level pushes it (none: the
    // level itself). Its level would wait for it with its own touches off: the popup is no part
    // of that level's flow here.
    const char* popup = nullptr;
    Scene* (*makePopup)() = nullptr;
};
const Level_Case kLevels[] = {{1, "CheckUp_View", {197, 139}},
                              {2, "Mom_Eating_View", {593, 250}},
                              {3, "Mom_Care_View", {247, 400}},
                              {4, "Bath_View", {560, 500}},
                              {5, "Baby_Care_View", {307, 714}},
                              {6, "Baby_Eat_View", {548, 800}},
                              {3, "Mom_Care_View", {247, 400}, "X_Ray_Jigsaw", &X_Ray_Jigsaw::createScene},
                              {2, "Mom_Eating_View", {593, 250}, "Mom_Sandwich_Popup", &Mom_Sandwich_Popup::createScene},
                              {2, "Mom_Eating_View", {593, 250}, "Milk_Popup", &Milk_Popup::createScene},
                              {6, "Baby_Eat_View", {548, 800}, "BEV_AppleJuice_View", &BEV_AppleJuice_View::createScene},
                              {6, "Baby_Eat_View", {548, 800}, "BEV_CornMil_View", &BEV_CornMil_View::createScene},
                              {6, "Baby_Eat_View", {548, 800}, "BEV_JamSandwich_View", &BEV_JamSandwich_View::createScene}};
constexpr uint32_t kSeeds[] = {1, 2, 3};

constexpr double kPlaySeconds = 240;
// A scene may keep touches off while it animates (a tool at work, a popup sliding); longer than
// this with the back key dead is a freeze.
constexpr double kLongestDeafSeconds = 15;
constexpr Vec2 kNoButton{636, 80};

bool IsMenu(const std::string& scene) {
    return scene == "YOVA_Level_Screen" || scene == "YOVA_Main_Screen" || scene == "Loading_AD";
}

// The event budget of the long run, 0 in the suite.
long EventBudget() {
    const char* v = std::getenv("CARE_RANDOM_PLAY_EVENTS");
    return v ? std::strtol(v, nullptr, 10) : 0;
}
}  // namespace

class RandomPlay : public GameFixture, public ::testing::WithParamInterface<std::tuple<Level_Case, uint32_t>> {
protected:
    Vec2 RandomPoint() {
        std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
        return {x(rng_), y(rng_)};
    }
    // Where children touch most: the tool panel along the bottom.
    Vec2 PanelPoint() {
        std::uniform_real_distribution<float> x(20, 748), y(20, 220);
        return {x(rng_), y(rng_)};
    }
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Somewhere on a thing that shows an image or listens: a tool, a button, the character.
    Vec2 ThingPoint() { return randomPointOnAThing(Director::instance().getActiveScene(), rng_); }
    Vec2 StartPoint() { return Roll(3) ? ThingPoint() : PanelPoint(); }

    // Input, counted.
    void Down(Vec2 p, int finger) { ++events_, runner_->touchDown(p, finger); }
    void Move(Vec2 p, int finger) { ++events_, runner_->touchMove(p, finger); }
    void Up(Vec2 p, int finger) { ++events_, runner_->touchUp(p, finger); }
    void Back() { ++events_, runner_->back(); }
    void Background(int frames) {
        ++events_;
        care_game_on_pause();
        runner_->frames(frames);
        care_game_on_resume();
    }

    // A finger down, a wandering slide of some frames (sometimes held still), and up; `during`
    // runs once somewhere in the middle of the slide, with the finger still down.
    void RandomDrag(Vec2 from, int finger, const std::function<void()>& during = {}) {
        Vec2 at = from, to = Roll(2) ? ThingPoint() : RandomPoint();
        Down(at, finger);
        runner_->frames(1 + Roll(20));
        const int steps = 5 + Roll(60), middle = 1 + Roll(steps);
        for (int i = 1; i <= steps; ++i) {
            at = from + (to - from) * (float(i) / float(steps));
            Move(at, finger);
            runner_->frames(1);
            if (i == middle && during) during();
        }
        runner_->frames(Roll(30));
        Up(at, finger);
    }

    void Act() {
        switch (Roll(24)) {
            case 0: Back(); break;
            case 1: case 2: case 3: case 4: case 5: Down(RandomPoint(), 0), runner_->frames(1), Up(RandomPoint(), 0); break;
            case 6: case 7: { Vec2 p = PanelPoint(); Down(p, 0), runner_->frames(1), Up(p, 0); break; }
            case 8: case 10: case 11: { Vec2 p = ThingPoint(); Down(p, 0), runner_->frames(1), Up(p, 0); break; }
            case 9: {
                // A second finger comes down while the first drags.
                Down(RandomPoint(), 1);
                RandomDrag(PanelPoint(), 0);
                Up(RandomPoint(), 1);
                break;
            }
            case 20:
                // Back pressed in the middle of a drag; the finger goes on sliding under the popup.
                RandomDrag(StartPoint(), 0, [this] { Back(); });
                break;
            case 21:
                // The game sent away and back in the middle of a drag.
                RandomDrag(StartPoint(), 0, [this] { Background(1 + Roll(90)); });
                break;
            case 22: {
                // Two fingers on two things: the second comes down, wanders and lifts during the first's drag.
                RandomDrag(StartPoint(), 0, [this] {
                    Vec2 p = ThingPoint();
                    Down(p, 1);
                    for (int i = 0, n = Roll(20); i < n; ++i) {
                        p = p + Vec2(float(Roll(21) - 10), float(Roll(21) - 10));
                        Move(p, 1);
                        runner_->frames(1);
                    }
                    Up(p, 1);
                });
                break;
            }
            case 23:
                // A second finger taps while the first is held still.
                RandomDrag(StartPoint(), 0, [this] {
                    Vec2 p = ThingPoint();
                    Down(p, 1), runner_->frames(1), Up(p, 1);
                });
                break;
            default: RandomDrag(StartPoint(), 0); break;
        }
        runner_->frames(Roll(90));
    }

    // Closes the exit popup with No when it is open, so that the scene goes on.
    void CloseExitPopup() {
        if (open_check != 1) return;
        Down(kNoButton, 0), runner_->frames(1), Up(kNoButton, 0);
        runner_->frames(1);
    }

    // After a burst: within a while the back key opens the exit popup, No closes it, and the
    // scene's own listener takes the next touch. False (with a failure) when the game froze.
    bool StillAlive() {
        CloseExitPopup();
        if (open_check != 0 || Director::instance().isPaused()) {
            ADD_FAILURE() << "No does not close the exit popup in " << SceneName() << " at " << runner_->time();
            return false;
        }
        const double giveUp = runner_->time() + kLongestDeafSeconds;
        while (open_check == 0) {
            if (IsMenu(SceneName())) return true;
            if (runner_->time() > giveUp) {
                ADD_FAILURE() << "the back key is dead in " << SceneName() << " since " << giveUp - kLongestDeafSeconds;
                return false;
            }
            Back();
            runner_->frames(1);
            if (open_check == 0) runner_->advance(0.25);
        }
        CloseExitPopup();
        if (open_check != 0 || Director::instance().isPaused()) {
            ADD_FAILURE() << "No does not close the exit popup in " << SceneName();
            return false;
        }
        // The popup only came with touches on, and it leaves them on.
        auto* frame = MainLayer<Scene_Frame>();
        if (!frame) return true;
        const Vec2 p{384, 480};  // on the character, clear of the buttons that swallow their touches
        Down(p, 2);
        runner_->frames(1);
        const bool heard = frame->Holds_Touch(2);
        Up(p, 2);
        runner_->frames(1);
        if (!heard) ADD_FAILURE() << SceneName() << " no longer takes a touch at " << runner_->time();
        return heard;
    }

    // Back into the case's scene after random taps left through Yes or Next, or the popup
    // closed itself.
    void BackIntoTheCase(const Level_Case& c) {
        runner_->advance(1.5);
        if (c.makePopup) {
            PushPopup(c);
            return;
        }
        if (SceneName() == "YOVA_Main_Screen") {
            runner_->tap(Centre(MainLayer<YOVA_Main_Screen>()->playButton()));
            runner_->advance(2.5);
        }
        if (SceneName() == "YOVA_Level_Screen") {
            runner_->advance(1.2);
            runner_->tap(c.picture);
            runner_->advance(2.0);
        }
    }
    void PushPopup(const Level_Case& c) {
        Director::instance().pushScene(TransitionFade::create(0.5f, c.makePopup()));
        runner_->advance(1.6);
    }

    std::mt19937 rng_;
    long events_ = 0;
};

TEST_P(RandomPlay, MinutesOfRandomTouchesNeitherCrashNorFreezeTheGame) {
    const Level_Case& c = std::get<0>(GetParam());
    Register_All_Levels();
    rng_.seed(1000 * std::get<1>(GetParam()) + c.level + (c.popup ? 100 : 0));
    if (c.popup) {
        Launch();
        runner_->advance(1.1);
        PushPopup(c);
        ASSERT_EQ(SceneName(), c.popup);
    } else {
        double start = OpenLevelFromTitle(c.picture, c.scene);
        ASSERT_FALSE(std::isnan(start));
        runner_->advanceTo(start + 2.0);
    }

    const long budget = EventBudget();
    const double end = runner_->time() + kPlaySeconds;
    int levelScreens = 0, bursts = 0, aliveChecks = 0;
    while (budget > 0 ? events_ < budget : runner_->time() < end) {
        Act();
        ++bursts;
        // Paused only ever behind the exit popup.
        if (Director::instance().isPaused()) {
            ASSERT_EQ(open_check, 1) << "frozen at " << runner_->time();
        }
        if (Roll(3) == 0) CloseExitPopup();
        ASSERT_NE(Director::instance().getActiveScene(), nullptr);
        if (!IsMenu(SceneName())) {
            ASSERT_TRUE(StillAlive()) << "after burst " << bursts << ", " << events_ << " events";
            ++aliveChecks;
        }
        // Random taps may leave through Yes or Next; back into the level keeps the run on it.
        if (IsMenu(SceneName())) {
            ++levelScreens;
            BackIntoTheCase(c);
        }
    }
    CloseExitPopup();
    runner_->touchUp(RandomPoint(), 1);
    runner_->advance(5.0);
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(Count(" failed"), 0u);
    // Still alive to the player: once things settle, the back key opens the exit popup.
    const std::string scene = SceneName();
    if (!IsMenu(scene)) {
        runner_->back();
        EXPECT_EQ(open_check, 1) << "the back key is dead in " << scene;
    }
    RecordProperty("level_screen_returns", levelScreens);
    if (budget > 0)
        std::printf("random play %s seed %u: %ld events, %d bursts, %d alive checks, %.0f s of play, %d returns\n",
                    c.popup ? c.popup : c.scene, std::get<1>(GetParam()), events_, bursts, aliveChecks,
                    runner_->time(), levelScreens);
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPlay, ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kSeeds)),
                         [](const auto& param) {
                             const Level_Case& c = std::get<0>(param.param);
                             return std::string(c.popup ? c.popup : "Level" + std::to_string(c.level)) + "_Seed" +
                                    std::to_string(std::get<1>(param.param));
                         });
