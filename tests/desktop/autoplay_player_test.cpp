// The autoplayer against a bare scene that shows one hand gesture: where its finger goes for each
// kind of hint, how a child-like player misses and waits, and the steps it reports (no hint for
// 20 s; a hand that keeps showing the same place while nothing moves on).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "desktop/Autoplay.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/Hand_Indication.h"

using namespace eng;

namespace {
// Shows itself as level 1, so the player counts what happens as that level's steps.
class Fake_Level : public Layer {
public:
    static Fake_Level* create() { return makeAutoreleased<Fake_Level>(); }
    const char* className() const override { return "CheckUp_View"; }
};

struct Sent {
    double at;
    Autoplay::Touch touch;
};

class AutoplayPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        scene->addChild(Fake_Level::create());
        hand_ = Hand_Indication::create();
        scene->addChild(hand_);
        runner_.start(scene);
    }
    // Frames for `seconds`, the player's touches fed in as a finger's.
    void Play(Autoplay& player, double seconds) {
        const double end = runner_.time() + seconds;
        while (runner_.time() < end) {
            for (const Autoplay::Touch& t : player.Frame(runner_.time(), Director::instance().getRunningScene())) {
                sent_.push_back({runner_.time(), t});
                if (t.kind == Autoplay::Touch::Kind::Down) runner_.touchDown(t.point, t.finger);
                if (t.kind == Autoplay::Touch::Kind::Move) runner_.touchMove(t.point, t.finger);
                if (t.kind == Autoplay::Touch::Kind::Up) runner_.touchUp(t.point, t.finger);
            }
            runner_.frames(1);
        }
    }
    const Sent* First(Autoplay::Touch::Kind kind, int finger = 0) const {
        for (const Sent& s : sent_)
            if (s.touch.kind == kind && s.touch.finger == finger) return &s;
        return nullptr;
    }
    static float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    HeadlessRunner runner_;
    Hand_Indication* hand_ = nullptr;
    std::vector<Sent> sent_;
};

TEST_F(AutoplayPlayer, ExactFingerGoesWhereEachKindOfHintShows) {
    struct Case {
        const char* what;
        std::function<void(Hand_Indication*)> show;
        Vec2 down;
        std::vector<Vec2> reaches;  // points the finger passes (within 2 points) before it lifts
    };
    const std::vector<Case> cases = {
        {"tap", [](Hand_Indication* h) { h->TapEffect({300, 400}, 0, 1.2f, -1, -90); }, {300, 400}, {}},
        {"blink", [](Hand_Indication* h) { h->Blink({250, 350}, 0, 0, 1, -1); }, {250, 350}, {}},
        {"drag", [](Hand_Indication* h) { h->OneWayMove({100, 200}, {500, 600}, 0, 0, 1, -1); }, {100, 200}, {{500, 600}}},
        {"rub", [](Hand_Indication* h) { h->TowWayMove({200, 300}, {400, 300}, 0, 0, 1, -1); }, {200, 300},
         {{400, 300}, {200, 300}}},
    };
    for (const Case& c : cases) {
        sent_.clear();
        hand_->HideHand();
        Autoplay player({Autoplay::Mode::Exact, 1, 1, 1});
        c.show(hand_);
        Play(player, 6);
        const Sent* down = First(Autoplay::Touch::Kind::Down);
        ASSERT_NE(down, nullptr) << c.what;
        EXPECT_LT(Distance(down->touch.point, c.down), 0.5f) << c.what;
        for (Vec2 p : c.reaches) {
            bool reached = false;
            for (const Sent& s : sent_) reached = reached || (s.at > down->at && Distance(s.touch.point, p) < 2);
            EXPECT_TRUE(reached) << c.what << " never reached " << p.x << "," << p.y;
        }
        for (const Sent& s : sent_) EXPECT_EQ(s.touch.finger, 0) << c.what << ": the exact player uses one finger";
    }
}

TEST_F(AutoplayPlayer, ChildReactsLateAndMissesByUpTo25Points) {
    const Vec2 at(384, 500);
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        sent_.clear();
        hand_->HideHand();
        Autoplay player({Autoplay::Mode::Child, seed, 1, 1});
        const double shown = runner_.time();
        hand_->TapEffect(at, 0, 1.2f, -1, -90);
        Play(player, 4);
        const Sent* down = First(Autoplay::Touch::Kind::Down);
        ASSERT_NE(down, nullptr) << seed;
        // A stray tap may come first, far from the hand; the touch meant for it comes after.
        const Sent* meant = nullptr;
        for (const Sent& s : sent_)
            if (!meant && s.touch.kind == Autoplay::Touch::Kind::Down && s.touch.finger == 0 && Distance(s.touch.point, at) < 100)
                meant = &s;
        ASSERT_NE(meant, nullptr) << seed;
        EXPECT_LE(Distance(meant->touch.point, at), 25.01f) << seed;
        EXPECT_GE(meant->at - shown, 0.3) << seed;
        EXPECT_LE(meant->at - shown, 2.6) << seed;
    }
}

TEST_F(AutoplayPlayer, ReportsAStepWithNoHintAndAHandThatOnlyEverShowsTheSamePlace) {
    Autoplay quiet({Autoplay::Mode::Exact, 1, 1, 1});
    Play(quiet, 25);
    std::string report = quiet.Report();
    EXPECT_NE(report.find("autoplay level 1: not finished"), std::string::npos) << report;
    EXPECT_NE(report.find("steps without a hint: CheckUp_View at 2"), std::string::npos) << report;
    EXPECT_EQ(report.find("same place"), std::string::npos) << report;
    // Nothing came of the waiting: the player tried no touch.
    EXPECT_EQ(First(Autoplay::Touch::Kind::Down), nullptr);

    // The hand taps one spot for good and nothing ever answers the taps.
    sent_.clear();
    Autoplay tapping({Autoplay::Mode::Exact, 1, 1, 1});
    hand_->TapEffect({300, 400}, 0, 1.2f, -1, -90);
    Play(tapping, 30);
    EXPECT_NE(tapping.Report().find("steps without a hint: none"), std::string::npos) << tapping.Report();
    Play(tapping, 30);
    report = tapping.Report();
    EXPECT_NE(report.find("CheckUp_View at 0.0 s (the hand only ever shows the same place)"), std::string::npos) << report;
    EXPECT_GT(report.find("touches"), 0u);
}
}  // namespace
