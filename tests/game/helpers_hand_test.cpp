// Object_Touch, Appriciation, Scale_In_Out and the hand indication layer.
#include <functional>
#include <vector>

#include "game/GameFixture.h"
#include "engine/core/Layer.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
// Checks touch hit-testing, the praise voice, the scale dip and the hand hints by running them in
// a live scene and reading back nodes, trace lines and Showing(). Each test builds a Stage, starts
// its scene on the runner and hangs its nodes on the layer. The effects are timed, so a check
// means something only after the runner has been advanced past the delay or step it looks at.
struct Stage {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Stage() { scene->addChild(layer); }
};

// The anchor is the middle, so pos is the centre: a 100 by 50 box at (200, 200) covers x 150 to
// 250 and y 175 to 225.
Node* box(float w, float h, Vec2 pos) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(pos);
    return n;
}
}  // namespace

TEST_F(GameFixture, ObjectTouchCountsBordersAndIgnoresScaleOfNonChildren) {
    Stage st;
    runner_->start(st.scene);
    Node* child = box(100, 50, {200, 200});
    st.layer->addChild(child);
    struct Case {
        Vec2 p;
        bool hit;
    };
    // The borders belong to the box: two opposite corners hit, while a point 0.1 outside one edge
    // misses.
    for (const Case& c : {Case{{150, 175}, true}, Case{{250, 225}, true}, Case{{250.1f, 200}, false},
                          Case{{200, 174.9f}, false}}) {
        EXPECT_EQ(Object_Touch(st.layer, child, c.p), c.hit) << c.p.x << "," << c.p.y;
    }
    // A child's box follows its scale...
    child->setScale(2);
    // At scale 2 the box covers x 100 to 300 and y 150 to 250; unscaled, this point would lie
    // outside.
    EXPECT_TRUE(Object_Touch(st.layer, child, {290, 240}));
    // ...but a node seen from a layer that is not its parent counts unscaled about its centre.
    Node* holder = Node::create();
    holder->setPosition(100, 100);
    st.layer->addChild(holder);
    Node* deep = box(100, 50, {100, 100});
    deep->setScale(2);
    holder->addChild(deep);
    // The holder's offset puts the centre at (200, 200), so unscaled the box ends at x 250 and y
    // 225. The two misses below would be hits if the scale of 2 counted.
    EXPECT_TRUE(Object_Touch(st.layer, deep, {250, 225}));
    EXPECT_FALSE(Object_Touch(st.layer, deep, {260, 200}));
    EXPECT_FALSE(Object_Touch(st.layer, deep, {200, 230}));
}

TEST_F(GameFixture, AppriciationTwiceLeavesOnlyTheSecondVoice) {
    Stage st;
    runner_->start(st.scene);
    Appriciation();
    // Stop_SFX holds the id of the latest voice, and the next call overwrites it, so it is copied
    // first.
    unsigned first = Stop_SFX;
    Appriciation();
    unsigned second = Stop_SFX;
    EXPECT_NE(first, second);
    auto playing = session_->audio().playingEffects();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), first), 0);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), second), 1);
    // Both calls did start a voice; the second one stopped the first rather than being skipped.
    EXPECT_EQ(Count("sound play \"Appriciation_New_"), 2u);
    EXPECT_TRUE(session_->traceContains("sound stop id=" + std::to_string(first)));
}

TEST_F(GameFixture, ScaleInOutDipsAndReturns) {
    Stage st;
    runner_->start(st.scene);
    Node* n = box(10, 10, {0, 0});
    st.layer->addChild(n);
    Scale_In_Out(n, 1.0f);
    // The dip takes 0.15 s down to 0.9 of the given scale and the same time back, so the two
    // checks fall at the bottom and at the end.
    runner_->advance(0.15);
    EXPECT_NEAR(n->getScale(), 0.9f, 1e-4);
    runner_->advance(0.15);
    EXPECT_NEAR(n->getScale(), 1.0f, 1e-4);
}

TEST_F(GameFixture, TapEffectForeverPulsesUntilHideHand) {
    Stage st;
    runner_->start(st.scene);
    auto* hand = Hand_Indication::create();
    st.layer->addChild(hand);
    hand->TapEffect({300, 400}, 0.2f, 1.2f, -1, -90);
    runner_->advance(0.3);
    EXPECT_EQ(hand->hand()->getOpacity(), 255);
    EXPECT_EQ(hand->hand()->getRotation(), -90);
    // A repeat count of -1 means without end, so the pulse must still be running long after a
    // counted one would have stopped.
    runner_->advance(60.0);
    EXPECT_GT(hand->hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->hand()->getPosition(), Vec2(300, 400));
    hand->HideHand();
    EXPECT_EQ(hand->hand()->getOpacity(), 0);
    // Hiding must also stop the actions, or the endless pulse would go on changing the hand after
    // it was parked.
    EXPECT_EQ(hand->hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->hand()->getPosition(), Vec2(10000, 10000));
}

TEST_F(GameFixture, BlinkTwiceShowsTheHandTwiceAndParksIt) {
    Stage st;
    runner_->start(st.scene);
    auto* hand = Hand_Indication::create();
    st.layer->addChild(hand);
    hand->Blink({100, 100}, 0, 0.1f, 1.0f, 2);
    int peaks = 0;
    bool wasUp = false;
    for (int i = 0; i < 180; ++i) {
        runner_->frames(1);
        // Counts rises through opacity 200, not bright frames, so a hand that stays up for many
        // frames is still one peak.
        bool up = hand->hand()->getOpacity() > 200;
        if (up && !wasUp) ++peaks;
        wasUp = up;
    }
    EXPECT_EQ(peaks, 2);
    EXPECT_EQ(hand->hand()->getPosition(), Vec2(10000, 10000));
}

TEST_F(GameFixture, FullScreenParticleIgnoresThePointAndTwoToolParticlesRestartTheSecondTwice) {
    Stage st;
    runner_->start(st.scene);
    auto* hand = Hand_Indication::create();
    st.layer->addChild(hand);
    hand->Particle({10, 10}, 0.1f, true);
    // (384, 512) is the middle of the 768 by 1024 design area, whatever point was passed.
    EXPECT_EQ(hand->fullScreenParticle()->getPosition(), Vec2(384, 512));

    hand->Particle({100, 100}, 0.5f, false);
    // toolParticle() gives the newest system, so the first pointer has to be taken before the
    // second call replaces it.
    ParticleSystem* first = hand->toolParticle();
    hand->Particle({200, 200}, 0.5f, false);
    ParticleSystem* second = hand->toolParticle();
    ASSERT_NE(first, second);
    // Both calls wait 0.5 s, so the second comes while the first is pending. Both sounds then
    // play, but the first system stays empty because both delayed starts act on the newest one.
    runner_->advance(0.6);
    EXPECT_EQ(Count("sound play \"Sparkle_SFx.mp3\""), 2u);
    EXPECT_EQ(first->getParticleCount(), 0u);
    EXPECT_TRUE(second->isActive() || second->getParticleCount() > 0);
}

TEST_F(GameFixture, ParticleSystemsDoNotPileUpOverManyCalls) {
    Stage st;
    runner_->start(st.scene);
    auto* hand = Hand_Indication::create();
    st.layer->addChild(hand);
    size_t peak = 0;
    for (int i = 0; i < 300; ++i) {
        hand->Particle({100, 100}, 0.0f, false);
        hand->UnlockParticle({100, 100}, 0.0f, false);
        runner_->advance(2.0);
        // Sampled every round, as a count read only after the loop would miss a pile-up that was
        // cleared later.
        peak = std::max(peak, hand->particleSystemCount());
    }
    // The slots' newest plus the few still showing, not hundreds.
    EXPECT_LE(peak, 8u);
}

// What a player reads off the layer: each gesture with its points in world space, shown only once
// it is on screen, gone with HideHand or when its repeats run out and the node is parked.
TEST_F(GameFixture, ShowingReportsEachGestureInWorldPointsWhileItIsOnScreen) {
    using Kind = Hand_Indication::Hint::Kind;
    struct Case {
        const char* what;
        std::function<void(Hand_Indication*)> start;
        Kind kind;
        Vec2 from, to;
    };
    const Vec2 a(100, 200), b(300, 400);
    // The last point stays empty for gestures at a single place; it is compared only for Move and
    // Rub.
    const std::vector<Case> cases = {
        {"tap", [&](Hand_Indication* h) { h->TapEffect(a, 0.5f, 1.2f, -1, -90); }, Kind::Tap, a, {}},
        {"blink", [&](Hand_Indication* h) { h->Blink(a, 0, 0.5f, 1.0f, -1); }, Kind::Blink, a, {}},
        {"one-way", [&](Hand_Indication* h) { h->OneWayMove(a, b, 0, 0.5f, 1.0f, -1); }, Kind::Move, a, b},
        {"two-way", [&](Hand_Indication* h) { h->TowWayMove(a, b, 0, 0.5f, 1.0f, -1); }, Kind::Rub, a, b},
        {"ring", [&](Hand_Indication* h) { h->Round1Indi1(a, 0.5f, -1); }, Kind::Ring, a, {}},
        {"arrow", [&](Hand_Indication* h) { h->Arrow1Indi(a, 0.5f, -1); }, Kind::Arrow, a, {}},
    };
    // Lives outside the loop because serials must keep rising from one Hand_Indication to the
    // next, not start again with each new layer.
    unsigned lastSerial = 0;
    for (const Case& c : cases) {
        Stage st;
        runner_->start(st.scene);
        auto* hand = Hand_Indication::create();
        // With this offset, point a at (100, 200) has to be reported as (110, 220).
        st.layer->setPosition(10, 20);  // world points, not the layer's own
        st.layer->addChild(hand);
        EXPECT_TRUE(hand->Showing().empty()) << c.what;
        c.start(hand);
        // Each gesture has a delay of 0.5 s. At 0.2 s it is already listed but not visible; the
        // later advance brings the time to 0.8 s, when it must be on screen.
        runner_->advance(0.2);
        auto shown = hand->Showing();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].kind, c.kind) << c.what;
        EXPECT_FALSE(shown[0].visible) << c.what << ": still in its delay";
        EXPECT_GT(shown[0].serial, lastSerial) << c.what;
        lastSerial = shown[0].serial;
        runner_->advance(0.6);
        shown = hand->Showing();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_TRUE(shown[0].visible) << c.what;
        EXPECT_EQ(shown[0].from, c.from + Vec2(10, 20)) << c.what;
        if (c.kind == Kind::Move || c.kind == Kind::Rub) {
            EXPECT_EQ(shown[0].to, c.to + Vec2(10, 20)) << c.what;
        }
        // The ring and the arrow have hide calls of their own. All three are made for every case,
        // so the loop need not know which one the gesture used.
        hand->HideHand();
        hand->HideRound1();
        hand->HideArrow1();
        EXPECT_TRUE(hand->Showing().empty()) << c.what;
    }
}

TEST_F(GameFixture, ShowingCountsAHandParkedAfterItsRepeatsAsGone) {
    Stage st;
    runner_->start(st.scene);
    auto* hand = Hand_Indication::create();
    st.layer->addChild(hand);
    // One blink after a 0.1 s delay: at 0.4 s it is showing, and by 1.9 s it has run out. The
    // entry stays in the list, so callers must look at visible and not just at the size.
    hand->Blink({100, 100}, 0, 0.1f, 1.0f, 1);
    runner_->advance(0.4);
    ASSERT_EQ(hand->Showing().size(), 1u);
    EXPECT_TRUE(hand->Showing()[0].visible);
    runner_->advance(1.5);
    ASSERT_EQ(hand->Showing().size(), 1u);  // never hidden by the scene...
    EXPECT_FALSE(hand->Showing()[0].visible);  // ...but off the screen
}
