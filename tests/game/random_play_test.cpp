// A child does not follow the hints: each level under minutes of random taps, drags, second fingers
// and back presses. The game must never crash, never freeze without its exit popup, never log a
// failure, and keep taking touches afterwards (the sanitizer build runs this too).
#include <random>
#include <tuple>
#include <vector>

#include "game/GameFixture.h"
#include "game/Level_Registry.h"

using namespace eng;

namespace {
struct Level_Case {
    int level;
    const char* scene;
    Vec2 picture;  // a point of the level screen inside this level's picture only
};
const Level_Case kLevels[] = {{1, "CheckUp_View", {197, 139}}, {2, "Mom_Eating_View", {593, 250}},
                              {3, "Mom_Care_View", {247, 400}}, {4, "Bath_View", {560, 500}},
                              {5, "Baby_Care_View", {307, 714}}, {6, "Baby_Eat_View", {548, 800}}};
constexpr uint32_t kSeeds[] = {1, 2, 3};

constexpr double kPlaySeconds = 240;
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
    Vec2 ThingPoint() {
        std::vector<Rect> boxes = collectHitBoxes(Director::instance().getActiveScene());
        std::erase_if(boxes, [](const Rect& r) {
            return r.size.width >= 700 || r.size.height >= 900 || !Rect(0, 0, 768, 1024).intersectsRect(r);
        });
        if (boxes.empty()) return RandomPoint();
        const Rect& r = boxes[size_t(Roll(int(boxes.size())))];
        std::uniform_real_distribution<float> fx(0.2f, 0.8f);
        return {r.origin.x + r.size.width * fx(rng_), r.origin.y + r.size.height * fx(rng_)};
    }

    // A finger down, a wandering slide of some frames (sometimes held still), and up.
    void RandomDrag(Vec2 from, int finger) {
        Vec2 at = from, to = Roll(2) ? ThingPoint() : RandomPoint();
        runner_->touchDown(at, finger);
        runner_->frames(1 + Roll(20));
        int steps = 5 + Roll(60);
        for (int i = 1; i <= steps; ++i) {
            at = from + (to - from) * (float(i) / float(steps));
            runner_->touchMove(at, finger);
            runner_->frames(1);
        }
        runner_->frames(Roll(30));
        runner_->touchUp(at, finger);
    }

    void Act() {
        switch (Roll(20)) {
            case 0: runner_->back(); break;
            case 1: case 2: case 3: case 4: case 5: runner_->tap(RandomPoint()); break;
            case 6: case 7: runner_->tap(PanelPoint()); break;
            case 8: case 10: case 11: runner_->tap(ThingPoint()); break;
            case 9: {
                // A second finger comes down while the first drags.
                runner_->touchDown(RandomPoint(), 1);
                RandomDrag(PanelPoint(), 0);
                runner_->touchUp(RandomPoint(), 1);
                break;
            }
            default: RandomDrag(Roll(3) ? ThingPoint() : PanelPoint(), 0); break;
        }
        runner_->frames(Roll(90));
    }

    // Closes the exit popup with No when it is open, so that the level goes on.
    void CloseExitPopup() {
        if (open_check != 1) return;
        runner_->tap({636, 80});
        runner_->frames(1);
    }

    std::mt19937 rng_;
};

TEST_P(RandomPlay, MinutesOfRandomTouchesNeitherCrashNorFreezeTheGame) {
    const Level_Case& c = std::get<0>(GetParam());
    Register_All_Levels();
    rng_.seed(1000 * std::get<1>(GetParam()) + c.level);
    double start = OpenLevelFromTitle(c.picture, c.scene);
    ASSERT_FALSE(std::isnan(start));
    runner_->advanceTo(start + 2.0);

    const double end = runner_->time() + kPlaySeconds;
    int levelScreens = 0;
    while (runner_->time() < end) {
        Act();
        // Paused only ever behind the exit popup.
        if (Director::instance().isPaused()) {
            ASSERT_EQ(open_check, 1) << "frozen at " << runner_->time();
        }
        if (Roll(3) == 0) CloseExitPopup();
        ASSERT_NE(Director::instance().getActiveScene(), nullptr);
        // Random taps may leave through Yes or Next; back into the level keeps the run on it.
        if (SceneName() == "YOVA_Level_Screen" || SceneName() == "YOVA_Main_Screen") {
            ++levelScreens;
            runner_->advance(1.5);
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
    }
    CloseExitPopup();
    runner_->touchUp(RandomPoint(), 1);
    runner_->advance(5.0);
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(Count(" failed"), 0u);
    // Still alive to the player: once things settle, the back key opens the exit popup.
    const std::string scene = SceneName();
    if (scene != "YOVA_Level_Screen" && scene != "YOVA_Main_Screen" && scene != "Loading_AD") {
        runner_->back();
        EXPECT_EQ(open_check, 1) << "the back key is dead in " << scene;
    }
    RecordProperty("level_screen_returns", levelScreens);
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPlay, ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kSeeds)),
                         [](const auto& param) {
                             return "Level" + std::to_string(std::get<0>(param.param).level) + "_Seed" +
                                    std::to_string(std::get<1>(param.param));
                         });
