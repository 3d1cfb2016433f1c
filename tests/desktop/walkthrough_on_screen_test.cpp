// Every walkthrough played again, looking at the screen a few times a second: nothing drawn that
// has come to rest (the hint hand included) may be cut off by an edge of the 768 x 1024 screen.
// Things parked off screen or sliding in and out are not looked at; a drawing is "cut" when part
// of its drawn pixels is on screen and part is not. Images drawn on purpose past an edge are named
// in tools/assets/art/parts.tsv with the part "past_edge".
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "desktop/Autoplay.h"
#include "desktop/Script.h"
#include "engine/core/Texture.h"
#include "game/Art_Parts.h"
#include "game/GameFixture.h"
#include "game/Level_Registry.h"

using namespace eng;

namespace {
constexpr int kLookEveryFrames = 6;
constexpr float kRestPoints = 0.5f;   // moved less than this since the last look: at rest
constexpr float kEdgeSlack = 2.0f;    // anti-aliased rims may touch the edge
constexpr uint8_t kDrawnAlpha = 40;   // pixels fainter than this do not count as drawn
constexpr int kTurnedStep = 3;        // pixel step when measuring a turned drawing
constexpr float kTurnWeight = 1.0f;   // a degree of turn counts as a point of movement

// The box of an image's drawn pixels, in image pixels from the top left; cached per texture.
struct Drawn {
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
const Drawn& DrawnBox(const Texture* t) {
    static std::map<std::string, Drawn> cache;
    auto it = cache.find(t->key());
    if (it != cache.end()) return it->second;
    Drawn d{false, t->width(), t->height(), 0, 0};
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            if (t->alphaAt(x, y) >= kDrawnAlpha) {
                d.any = true;
                d.x0 = std::min(d.x0, x);
                d.y0 = std::min(d.y0, y);
                d.x1 = std::max(d.x1, x + 1);
                d.y1 = std::max(d.y1, y + 1);
            }
    return cache.emplace(t->key(), d).first->second;
}

bool Shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

class WalkthroughOnScreen : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSession(0, 1);  // the walkthroughs are written for seed 1
        Register_All_Levels();
        ASSERT_TRUE(Art_Parts::Get().problems().empty()) << Art_Parts::Get().problems().front();
    }

    // Looks at every sprite of the running scene.
    void Look() {
        Scene* scene = Director::instance().getActiveScene();
        if (!scene) return;
        const std::string name = SceneName();
        if (name != sceneName_) {
            sceneName_ = name;
            lastAt_.clear();
        }
        std::map<const Node*, Vec2> now;
        std::vector<const Node*> stack{scene};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            for (const Node* c : n->getChildren()) stack.push_back(c);
            const auto* s = dynamic_cast<const Sprite*>(n);
            if (!s || !s->getTexture() || s->getOpacity() == 0 || s->getScaleX() == 0 || s->getScaleY() == 0 || !Shown(s))
                continue;
            // The anchor and the turn: a hint hand pulsing in scale about its fingertip is at rest, a
            // carton tipping over is not.
            const Vec2 anchor = s->convertToWorldSpace(s->getAnchorPointInPoints());
            const Vec2 at(anchor.x + kTurnWeight * s->getRotation(), anchor.y);
            now[s] = at;
            auto was = lastAt_.find(s);
            if (was == lastAt_.end() || was->second.distance(at) > kRestPoints) continue;
            Check(s);
        }
        lastAt_ = std::move(now);
    }

    void Check(const Sprite* s) {
        const std::string image = s->describeContent();
        if (Art_Parts::Get().Find(image, "past_edge")) return;
        const Drawn& d = DrawnBox(s->getTexture());
        if (!d.any) return;
        const Affine toWorld = s->getNodeToWorldTransform();
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        if (toWorld.b == 0 && toWorld.c == 0) {
            const Rect r = Art_Parts::ImageBoxInWorld(s, {float(d.x0), float(d.y0), float(d.x1), float(d.y1)});
            minX = r.minX(), maxX = r.maxX(), minY = r.minY(), maxY = r.maxY();
        } else {
            // Turned: the corners of the drawn box may be empty, so the drawn pixels themselves.
            const Size size = s->getContentSize();
            const Texture* t = s->getTexture();
            for (int y = d.y0; y < d.y1; y += kTurnedStep)
                for (int x = d.x0; x < d.x1; x += kTurnedStep) {
                    if (t->alphaAt(x, y) < kDrawnAlpha) continue;
                    Vec2 w = toWorld.apply({s->isFlippedX() ? size.width - float(x) : float(x), size.height - float(y)});
                    minX = std::min(minX, w.x);
                    maxX = std::max(maxX, w.x);
                    minY = std::min(minY, w.y);
                    maxY = std::max(maxY, w.y);
                }
        }
        const bool onScreen = maxX > kEdgeSlack && minX < 768 - kEdgeSlack && maxY > kEdgeSlack && minY < 1024 - kEdgeSlack;
        if (!onScreen) return;  // parked
        std::string edges;
        if (minX < -kEdgeSlack) edges += " left " + std::to_string(static_cast<int>(-minX));
        if (maxX > 768 + kEdgeSlack) edges += " right " + std::to_string(static_cast<int>(maxX - 768));
        if (minY < -kEdgeSlack) edges += " bottom " + std::to_string(static_cast<int>(-minY));
        if (maxY > 1024 + kEdgeSlack) edges += " top " + std::to_string(static_cast<int>(maxY - 1024));
        if (edges.empty()) return;
        const std::string key = sceneName_ + " " + image;
        if (!reported_.insert(key).second) return;
        std::ostringstream line;
        const Vec2 at = s->convertToWorldSpace(s->getAnchorPointInPoints());
        line << sceneName_ << " at " << static_cast<int>(runner_->time()) << " s: " << image << " past the" << edges
             << " (at " << static_cast<int>(at.x) << ", " << static_cast<int>(at.y) << ")";
        findings_.push_back(line.str());
    }

    // Plays frame by frame, looking every few frames, while `input` (called before each frame)
    // says there is more to play.
    template <class Input>
    void Play(Input input) {
        session_->Launch();
        for (int frame = 0; input(); ++frame) {
            runner_->frames(1);
            if (frame % kLookEveryFrames == 0) Look();
        }
    }

    // Script times on the runner's clock, as the desktop program replays them (the exit popup
    // stops the game's own clock).
    void Play(const Script& script) {
        size_t next = 0;
        Play([&] {
            while (next < script.events.size() && script.events[next].time <= runner_->time() + 1e-9) {
                const Script_Event& e = script.events[next++];
                switch (e.kind) {
                    case Script_Event::Kind::Down: runner_->touchDown(e.point, e.finger); break;
                    case Script_Event::Kind::Move: runner_->touchMove(e.point, e.finger); break;
                    case Script_Event::Kind::Up: runner_->touchUp(e.point, e.finger); break;
                    case Script_Event::Kind::Back: Director::instance().queueKeyBack(); break;
                    default: break;
                }
            }
            return next < script.events.size();
        });
    }

    // The game played by the player that follows its hints, as `care-game --autoplay` does: it waits
    // for every hint, also those no walkthrough waits for.
    void Play(Autoplay& player) {
        Play([&] {
            for (const Autoplay::Touch& t : player.Frame(runner_->time(), Director::instance().getRunningScene())) {
                if (t.kind == Autoplay::Touch::Kind::Down) runner_->touchDown(t.point, t.finger);
                else if (t.kind == Autoplay::Touch::Kind::Move) runner_->touchMove(t.point, t.finger);
                else runner_->touchUp(t.point, t.finger);
            }
            return !player.Done();
        });
    }

    std::string Findings() const {
        std::string all;
        for (const std::string& f : findings_) all += "\n  " + f;
        return std::to_string(findings_.size()) + " drawings cut off by the screen's edges:" + all;
    }

    std::string sceneName_;
    std::map<const Node*, Vec2> lastAt_;
    std::set<std::string> reported_;
    std::vector<std::string> findings_;
};

TEST_P(WalkthroughOnScreen, NothingAtRestIsCutOffByAnEdge) {
    Script script;
    std::string error;
    ASSERT_TRUE(Script::load(std::string(CARE_SOURCE_DIR) + "/tools/" + GetParam() + ".txt", script, error)) << error;
    Play(script);
    EXPECT_TRUE(findings_.empty()) << Findings();
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, WalkthroughOnScreen,
                         ::testing::Values("walkthrough", "walkthrough_level1", "walkthrough_level2", "walkthrough_level3",
                                           "walkthrough_level4", "walkthrough_level5", "walkthrough_level6"),
                         [](const auto& param) { return std::string(param.param); });

// All six levels played by their hints: the hand at every hint, and whatever the finger holds
// where the hand leads it, stays whole on the screen.
class AutoplayOnScreen : public WalkthroughOnScreen {};

TEST_P(AutoplayOnScreen, NothingAtRestIsCutOffByAnEdge) {
    Autoplay::Options options;
    options.mode = std::string(GetParam()) == "child" ? Autoplay::Mode::Child : Autoplay::Mode::Exact;
    Autoplay player(options);
    Play(player);
    ASSERT_EQ(player.Levels().size(), 6u);
    for (const Autoplay::Level_Report& level : player.Levels()) EXPECT_TRUE(level.finished) << player.Report();
    EXPECT_TRUE(findings_.empty()) << Findings();
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayOnScreen, ::testing::Values("exact", "child"),
                         [](const auto& param) { return std::string(param.param); });
