// Scene switches, push/pop freezing, transitions, pause and the frame loop.
#include <gtest/gtest.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HeadlessRunner.h"

using namespace eng;

namespace {
// A scene is told apart in these tests by its layer: className() hands back the given name, and
// that is what sceneStarts() and sceneDisplayName() report for a scene holding such a layer.
class NamedLayer : public Layer {
public:
    static NamedLayer* create(const char* n) {
        auto* l = makeAutoreleased<NamedLayer>();
        l->name = n;
        return l;
    }
    const char* className() const override { return name; }
    // Only the pointer is kept, so the text must outlive the layer; the tests pass string
    // literals.
    const char* name = "";
};

// The scene holds the layer as its child. The pointer handed out through layerOut carries no
// reference of its own, so it is good only while something else keeps the layer alive.
Scene* sceneNamed(const char* n, Layer** layerOut = nullptr) {
    Scene* s = Scene::create();
    auto* l = NamedLayer::create(n);
    s->addChild(l);
    if (layerOut) *layerOut = l;
    return s;
}
}  // namespace

TEST(Director, SwitchAskedInACallbackTakesEffectNextFrame) {
    HeadlessRunner runner;
    Layer* a;
    runner.start(sceneNamed("A", &a));
    auto& d = Director::instance();
    Scene* seenInCallback = nullptr;
    Scene* b = sceneNamed("B");
    // The action runs inside the first frame, so the request comes in the middle of updating the
    // very scene it replaces.
    a->runAction(CallFunc::create([&] {
        d.replaceScene(b);
        seenInCallback = d.getRunningScene();
    }));
    runner.frames(1);
    EXPECT_NE(seenInCallback, b);
    // A whole frame has passed and the old scene still runs: a switch made at the end of the
    // asking frame would fail here.
    EXPECT_NE(d.getRunningScene(), b);
    runner.frames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(runner.sceneStarts(), (std::vector<std::string>{"A", "B"}));
}

TEST(Director, SeveralRequestsApplyInOrder) {
    HeadlessRunner runner;
    runner.start(sceneNamed("A"));
    auto& d = Director::instance();
    // Nothing is applied until the frame below. Then the stack goes A, A B, A B C and back to A B,
    // so two scenes remain with B on top. Keeping only the latest request would give another
    // result.
    d.pushScene(sceneNamed("B"));
    d.pushScene(sceneNamed("C"));
    d.popScene();
    runner.frames(1);
    EXPECT_EQ(d.getSceneCount(), 2u);
    EXPECT_STREQ(sceneDisplayName(d.getRunningScene()).c_str(), "B");
}

TEST(Director, PushFreezesTheCoveredSceneAndPopResumesIt) {
    HeadlessRunner runner;
    Layer* a;
    runner.start(sceneNamed("A", &a));
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, {60, 0}));
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    // Half of the one-second move covers 30 of its 60 points, and a 0.1 s timer fires five times.
    runner.advance(0.5);
    float x = mover->getPositionX();
    int t = ticks;
    EXPECT_NEAR(x, 30, 1e-3);
    EXPECT_EQ(t, 5);

    Director::instance().pushScene(sceneNamed("B"));
    // Two seconds would finish the move and add about twenty ticks if the covered scene still ran.
    runner.advance(2.0);
    EXPECT_FLOAT_EQ(mover->getPositionX(), x);
    EXPECT_EQ(ticks, t);

    Director::instance().popScene();
    runner.frames(1);  // pop applied, covered scene runs again
    // The action and the timer go on from where they stopped: 30 + 30 points and 5 + 5 ticks. The
    // two covered seconds are not made up for.
    runner.advance(0.5);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
    EXPECT_EQ(ticks, 10);
}

TEST(Director, ReplaceDestroysTheOldScene) {
    HeadlessRunner runner;
    Scene* a = sceneNamed("A");
    // This reference keeps the scene alive past the switch so that it can still be asked. At the
    // end it must be the only one left: a count above 1 means that something else still holds the
    // old scene.
    RefPtr<Scene> watch(a);
    runner.start(a);
    Director::instance().replaceScene(sceneNamed("B"));
    runner.frames(2);
    EXPECT_FALSE(watch->isRunning());
    EXPECT_EQ(watch->referenceCount(), 1u);
}

TEST(Director, TransitionRunsBothScenesAndSwitchesTheDispatcher) {
    HeadlessRunner runner;
    Layer* a;
    runner.start(sceneNamed("A", &a));
    auto& d = Director::instance();
    Layer* b;
    Scene* sb = sceneNamed("B", &b);
    int aTicks = 0, bTicks = 0;
    // Each scene gets its own timer, so the counters show separately which of the two is being
    // updated. The one on b is scheduled before its scene is on stage.
    a->schedule([&](float) { ++aTicks; }, 0.1f, "a");
    b->schedule([&](float) { ++bTicks; }, 0.1f, "b");
    d.replaceScene(TransitionFade::create(1.0f, sb));
    runner.frames(1);
    EXPECT_FALSE(d.getEventDispatcher().isEnabled());
    EXPECT_EQ(runner.sceneStarts().back(), "B");  // the new scene starts with the transition
    // Something switches the dispatcher on meanwhile: the transition still owns it.
    d.getEventDispatcher().setEnabled(true);
    // Half of the fade allows about five ticks for each scene. The checks ask only for more than
    // three, so they don't depend on the exact frame in which a timer fires.
    runner.advance(0.5);
    EXPECT_GT(aTicks, 3);
    EXPECT_GT(bTicks, 3);
    // With this, more than the fade's 1 s has passed: the target scene itself is now the running
    // one, no longer the transition around it.
    runner.advance(0.6);
    EXPECT_TRUE(d.getEventDispatcher().isEnabled());
    EXPECT_EQ(d.getRunningScene(), sb);
    // The replaced scene must stop for good once the fade is over, so its counter may not move
    // again.
    int frozen = aTicks;
    runner.advance(0.5);
    EXPECT_EQ(aTicks, frozen);
}

TEST(Director, SlideInPushKeepsTheOldSceneUnderneath) {
    HeadlessRunner runner;
    Layer* a;
    Scene* sa = sceneNamed("A", &a);
    runner.start(sa);
    auto& d = Director::instance();
    Scene* sb = sceneNamed("B");
    // The transition is pushed, not put in place of A, so A must still be on the stack when the
    // slide ends.
    d.pushScene(TransitionSlideInR::create(0.5f, sb));
    runner.advance(0.25);
    // Half-way, the new scene's layer is drawn shifted half a screen right.
    DrawList list;
    d.drawScene(list);  // nothing drawable, but the traversal must not crash
    // 0.75 s in all is past the 0.5 s slide. The count is then A and B alone; the transition takes
    // no place of its own on the stack.
    runner.advance(0.5);
    EXPECT_EQ(d.getRunningScene(), sb);
    EXPECT_EQ(d.getSceneCount(), 2u);
    EXPECT_FALSE(sa->isRunning());
    d.popScene();
    runner.frames(1);
    EXPECT_TRUE(sa->isRunning());
}

TEST(Director, PauseStopsUpdatesButNotInput) {
    HeadlessRunner runner;
    Layer* a;
    runner.start(sceneNamed("A", &a));
    auto& d = Director::instance();
    int ticks = 0, keys = 0;
    a->schedule([&](float) { ++ticks; }, 0.1f, "t");
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(kl, a);
    d.pause();
    // A full second while paused would be ten ticks. The timer stays at 0, yet the back key still
    // reaches its listener.
    runner.advance(1.0);
    runner.back();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(keys, 1);
    d.resume();
    runner.advance(0.1);
    EXPECT_EQ(ticks, 1);  // no jump after resume

    // Stopping the animation goes further than pausing: the key sent now is not delivered during
    // the next second, and the timer stands still as well.
    d.stopAnimation();
    runner.back();
    runner.advance(1.0);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(ticks, 1);
    d.startAnimation();
    runner.advance(0.1);
    EXPECT_EQ(ticks, 2);
}

TEST(Director, ViewToDesignStretchesEachAxis) {
    HeadlessRunner runner;
    auto& d = Director::instance();
    d.setFrameSize({1080, 1920});
    // The frame is 1080 x 1920 and the design 768 x 1024, so x is scaled by 768/1080 and y by
    // 1024/1920. 540 becomes 384. The y axis is turned over as well: the top edge, 0 in the view,
    // is 1024 in the design.
    Vec2 p = d.convertToGL({540, 0});
    EXPECT_NEAR(p.x, 384, 1e-3);
    EXPECT_NEAR(p.y, 1024, 1e-3);
    p = d.convertToGL({1080, 1920});
    EXPECT_NEAR(p.x, 768, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_EQ(d.getWinSize(), Size(768, 1024));
}

// A crash while the static destructors run would change the exit status of the child process, so
// the code 0 is what proves a clean end.
TEST(Director, ExitWithObjectsStillInTheAutoreleasePoolEndsCleanly) {
    // A fresh process, as at a real exit: the director comes first, then something is autoreleased,
    // and the static destructors run (the director's drains the pool).
    EXPECT_EXIT(
        {
            Director::instance();
            Scene::create();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A renderer keeps what lies under a transition's mark in an image of its own: under it the scene
// that stands (or the one being faded), over it only what changes every frame.
TEST(Director, TransitionsMarkWhatLiesOverTheSceneUnderThem) {
    HeadlessRunner runner;
    // Sixteen bytes make 2 x 2 pixels of four channels. Their alpha is not zero, so the sprites
    // have something to draw, and the texture pointers tell later whose command is whose.
    auto texA = Texture::adopt("a", 2, 2, std::vector<uint8_t>(16, 255));
    auto texB = Texture::adopt("b", 2, 2, std::vector<uint8_t>(16, 200));
    auto sceneWith = [](Texture* t) {
        Scene* s = Scene::create();
        Sprite* sp = Sprite::create();
        sp->setTexture(t);
        s->addChild(sp);
        return s;
    };
    runner.start(sceneWith(texA.get()));
    auto& d = Director::instance();
    DrawList list;
    // The list is used again for every draw and holds the latest one only, so the commands can be
    // looked at right after the mark is returned.
    auto draw = [&] {
        d.drawScene(list);
        return list.layerStart();
    };
    d.replaceScene(TransitionFade::create(1.0f, sceneWith(texB.get())));
    runner.advance(0.25);
    ASSERT_EQ(draw(), 1u);  // the old scene, then the veil alone
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].texture, texA.get());
    EXPECT_EQ(list.commands()[1].texture, nullptr);
    // At 0.75 s the fade is past its middle: the new scene now lies under the mark in place of the
    // old one.
    runner.advance(0.5);
    ASSERT_EQ(draw(), 1u);
    EXPECT_EQ(list.commands()[0].texture, texB.get());
    runner.advance(0.5);
    EXPECT_EQ(draw(), DrawList::kNoLayer);  // over: a plain scene

    // texB belongs to the scene left standing by the fade, and texA comes back in a new scene.
    d.pushScene(TransitionSlideInR::create(0.5f, sceneWith(texA.get())));
    runner.advance(0.25);
    ASSERT_EQ(draw(), 1u);  // the standing scene, then the one sliding in
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].texture, texB.get());
    EXPECT_EQ(list.commands()[1].texture, texA.get());
}
