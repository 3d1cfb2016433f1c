// Object_Touch, Appriciation, Scale_In_Out and the hand indication layer.
#include "game/GameFixture.h"
#include "engine/core/Layer.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
struct Stage {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Stage() { scene->addChild(layer); }
};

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
    for (const Case& c : {Case{{150, 175}, true}, Case{{250, 225}, true}, Case{{250.1f, 200}, false},
                          Case{{200, 174.9f}, false}}) {
        EXPECT_EQ(Object_Touch(st.layer, child, c.p), c.hit) << c.p.x << "," << c.p.y;
    }
    // A child's box follows its scale...
    child->setScale(2);
    EXPECT_TRUE(Object_Touch(st.layer, child, {290, 240}));
    // ...but a node seen from a layer that is not its parent counts unscaled about its centre.
    Node* holder = Node::create();
    holder->setPosition(100, 100);
    st.layer->addChild(holder);
    Node* deep = box(100, 50, {100, 100});
    deep->setScale(2);
    holder->addChild(deep);
    EXPECT_TRUE(Object_Touch(st.layer, deep, {250, 225}));
    EXPECT_FALSE(Object_Touch(st.layer, deep, {260, 200}));
    EXPECT_FALSE(Object_Touch(st.layer, deep, {200, 230}));
}

TEST_F(GameFixture, AppriciationTwiceLeavesOnlyTheSecondVoice) {
    Stage st;
    runner_->start(st.scene);
    Appriciation();
    unsigned first = Stop_SFX;
    Appriciation();
    unsigned second = Stop_SFX;
    EXPECT_NE(first, second);
    auto playing = session_->audio().playingEffects();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), first), 0);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), second), 1);
    EXPECT_EQ(Count("sound play \"Appriciation_New_"), 2u);
    EXPECT_TRUE(session_->traceContains("sound stop id=" + std::to_string(first)));
}

TEST_F(GameFixture, ScaleInOutDipsAndReturns) {
    Stage st;
    runner_->start(st.scene);
    Node* n = box(10, 10, {0, 0});
    st.layer->addChild(n);
    Scale_In_Out(n, 1.0f);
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
    runner_->advance(60.0);
    EXPECT_GT(hand->hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->hand()->getPosition(), Vec2(300, 400));
    hand->HideHand();
    EXPECT_EQ(hand->hand()->getOpacity(), 0);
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
    EXPECT_EQ(hand->fullScreenParticle()->getPosition(), Vec2(384, 512));

    hand->Particle({100, 100}, 0.5f, false);
    ParticleSystem* first = hand->toolParticle();
    hand->Particle({200, 200}, 0.5f, false);
    ParticleSystem* second = hand->toolParticle();
    ASSERT_NE(first, second);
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
        peak = std::max(peak, hand->particleSystemCount());
    }
    // The slots' newest plus the few still showing, not hundreds.
    EXPECT_LE(peak, 8u);
}
