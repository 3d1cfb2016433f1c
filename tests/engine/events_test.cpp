// Touch and key delivery: order, claiming, swallowing, the dispatcher switch.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/platform/HeadlessRunner.h"

using namespace eng;

namespace {
// All listeners write to one log, as id and phase, so the order between them can be compared as
// well as what each one heard. The callbacks keep a pointer to the probe, which must stay where it
// is while touches are delivered.
struct Probe {
    std::vector<std::string> log;
    // claim is the answer to the began call: a listener that says no hears nothing more of that
    // touch. swallow keeps a claimed touch from the listeners behind. The listener is returned so
    // that a test can add further callbacks.
    EventListenerTouchOneByOne* listen(Node* n, const std::string& id, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // id and claim are captured by value, because the parameters are gone by the time a touch
        // arrives.
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log.push_back(id + ".began");
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(id + ".moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(id + ".ended"); };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
};

// Two sibling nodes, front above back by local z. The runner is the first member and so is built
// before the scene and the nodes. The probes answer without looking at positions, so the nodes
// need no size.
struct Fixture {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Node* back = Node::create();
    Node* front = Node::create();
    Fixture() {
        scene->addChild(back, 0);
        scene->addChild(front, 1);
        runner.start(scene);
    }
};
}  // namespace

TEST(Events, FrontMostClaimsFirstAndSwallowingHidesTheTouch) {
    struct Case {
        bool frontClaims, frontSwallows;
        std::vector<std::string> expected;
    };
    // Swallowing counts only together with a claim. In the last case front swallows but refuses
    // the touch, so it hears the began alone and back gets the whole touch. In the middle case
    // both claim, and each phase goes to front before back.
    const Case cases[] = {
        {true, true, {"front.began", "front.moved", "front.ended"}},
        {true, false, {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}},
        {false, true, {"front.began", "back.began", "back.moved", "back.ended"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        Probe p;
        // back is registered first, so an order that merely followed registration would fail.
        p.listen(f.back, "back", true, true);
        p.listen(f.front, "front", c.frontClaims, c.frontSwallows);
        f.runner.drag({10, 10}, {20, 20}, 1);
        EXPECT_EQ(p.log, c.expected);
    }
}

TEST(Events, GlobalZOrderComesFirstAndVisibilityPlaysNoPart) {
    Fixture f;
    Probe p;
    // Global z 5 puts back before front, although its local z is lower. Being hidden does not
    // matter: it still claims and swallows the touch, so front hears nothing.
    f.back->setGlobalZOrder(5);
    f.back->setVisible(false);
    p.listen(f.front, "front", true, true);
    p.listen(f.back, "back", true, true);
    f.runner.tap({1, 1});
    EXPECT_EQ(p.log, (std::vector<std::string>{"back.began", "back.ended"}));
}

TEST(Events, NegativeZChildIsBehindItsParent) {
    Fixture f;
    Probe p;
    Node* under = Node::create();
    // The negative z draws the child before its parent, and touches go the opposite way: parent
    // first. The child's listener is registered first so that registration order can't give the
    // right answer by chance.
    f.front->addChild(under, -1);
    p.listen(under, "under", true, true);
    p.listen(f.front, "front", true, true);
    f.runner.tap({1, 1});
    EXPECT_EQ(p.log.front(), "front.began");
}

TEST(Events, SwitchOffDropsTouchesUnderWayAndKeys) {
    Fixture f;
    Probe p;
    p.listen(f.front, "front", true, true);
    int keys = 0;
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    auto& d = Director::instance();
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(kl, f.front);

    // Each input is followed by a frame, so that it is delivered while the switch stands as just
    // set.
    f.runner.touchDown({5, 5});
    f.runner.frames(1);
    d.getEventDispatcher().setEnabled(false);
    f.runner.touchMove({6, 6});
    f.runner.back();
    f.runner.frames(1);
    d.getEventDispatcher().setEnabled(true);
    f.runner.touchMove({7, 7});  // later moves of that touch come through again
    f.runner.frames(1);
    d.getEventDispatcher().setEnabled(false);
    // The release falls into a time when the switch is off. No ended call is made, yet the touch
    // is finished, which the move after it shows.
    f.runner.touchUp({7, 7});
    f.runner.frames(1);
    d.getEventDispatcher().setEnabled(true);
    f.runner.touchMove({8, 8});  // that touch is over: nothing
    f.runner.frames(1);
    // Of the moves to 6, 7 and 8 only the one to 7 arrives, and the back key pressed while the
    // switch was off is not delivered later.
    EXPECT_EQ(p.log, (std::vector<std::string>{"front.began", "front.moved"}));
    EXPECT_EQ(keys, 0);
}

TEST(Events, ListenersOfCoveredScenesAndRemovedNodesAreSkipped) {
    Fixture f;
    Probe p;
    p.listen(f.front, "front", true, true);
    // The listener stays registered while its scene is covered and is merely passed over; after
    // the pop it works again without being added anew.
    Director::instance().pushScene(Scene::create());
    f.runner.frames(1);
    f.runner.tap({1, 1});
    EXPECT_TRUE(p.log.empty());
    Director::instance().popScene();
    f.runner.frames(1);
    f.runner.tap({1, 1});
    // One tap gives two entries, began and ended. After the node is removed the number must stay
    // the same.
    EXPECT_EQ(p.log.size(), 2u);
    f.front->removeFromParent();
    f.runner.tap({1, 1});
    EXPECT_EQ(p.log.size(), 2u);
}

TEST(Events, ListenerAddedDuringDeliveryWaitsForTheNextEvent) {
    Fixture f;
    Probe p;
    auto* l = EventListenerTouchOneByOne::create();
    // The listener list grows while it is being walked. The callback refuses the touch, so only
    // the new listener can write to the log. It hangs on front and so comes first in the second
    // tap; that tap adds one more, which is why only the first entry is checked.
    l->onTouchBegan = [&](Touch*, Event*) {
        p.listen(f.front, "late", true, false);
        return false;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, f.back);
    f.runner.tap({1, 1});
    EXPECT_TRUE(p.log.empty());
    f.runner.tap({1, 1});
    EXPECT_EQ(p.log.front(), "late.began");
}

TEST(Events, LayerKeyListenerIsSwitchable) {
    HeadlessRunner runner;
    struct KeyLayer : Layer {
        int released = 0;
        void onKeyReleased(KeyCode, Event*) override { ++released; }
    };
    Scene* s = Scene::create();
    auto* l = makeAutoreleased<KeyLayer>();
    s->addChild(l);
    runner.start(s);
    // A layer hears no keys until it asks for them, even with the handler overridden, and
    // switching the keyboard off again ends the delivery.
    runner.back();
    EXPECT_EQ(l->released, 0);
    l->setKeyboardEnabled(true);
    runner.back();
    EXPECT_EQ(l->released, 1);
    l->setKeyboardEnabled(false);
    runner.back();
    EXPECT_EQ(l->released, 1);
}

TEST(Events, TouchLocationIsInDesignPoints) {
    Fixture f;
    // The frame is half the design size, so the design point (100, 900) lies 50 across and 62 down
    // in the frame. The touch must report the design point and not those numbers.
    Director::instance().setFrameSize({384, 512});
    Vec2 got;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return true;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, f.front);
    f.runner.tap({100, 900});
    EXPECT_NEAR(got.x, 100, 1e-3);
    EXPECT_NEAR(got.y, 900, 1e-3);
}

TEST(Events, AMenuRemovedAndAddedAgainStillFires) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    runner.start(scene);
    int fired = 0;
    auto* item = MenuItemImage::create("", "", [&](Ref*) { ++fired; });
    // This gives the item an area that taps can hit.
    item->setContentSize({100, 100});
    auto* menu = Menu::create({item});
    menu->setPosition(200, 200);
    // Without this reference, taking the menu out of the scene could destroy it before it is added
    // again.
    RefPtr<Menu> keep(menu);
    scene->addChild(menu);
    runner.tap({200, 200});
    EXPECT_EQ(fired, 1);
    menu->removeFromParent();
    // The second tap must add exactly one: a menu gone deaf would leave the count at 1, and one
    // listening twice could bring it to 3.
    scene->addChild(menu);
    runner.tap({200, 200});
    EXPECT_EQ(fired, 2);
    runner.tap({400, 400});  // outside the button
    EXPECT_EQ(fired, 2);
}

// Cancelling takes a touch from the listeners under a node: they hear a cancel (none while the
// switch is off), and nothing more of that finger reaches them, nor the listeners behind.
TEST(Events, CancelledTouchesReachNothingMoreWhileTheFingerStaysDown) {
    struct Case {
        const char* name;
        bool underFrontOnly, switchedOff;
        std::vector<std::string> expected;
    };
    // A null node cancels for everyone; front limits it to that node's listeners, so back goes on
    // to its moved and ended. With the switch off the touch is taken away just the same, only
    // without the cancelled call.
    const Case cases[] = {
        {"all", false, false, {"front.began", "back.began", "front.cancelled", "back.cancelled"}},
        {"under front", true, false, {"front.began", "back.began", "front.cancelled", "back.moved", "back.ended"}},
        {"switch off", false, true, {"front.began", "back.began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        Probe p;
        // Neither listener swallows, so both hold the same touch and the cancel has two of them to
        // deal with.
        for (auto [n, id] : {std::pair{f.back, "back"}, std::pair{f.front, "front"}}) {
            auto* l = p.listen(n, id, true, false);
            l->onTouchCancelled = [&p, id = std::string(id)](Touch*, Event*) { p.log.push_back(id + ".cancelled"); };
        }
        auto& d = Director::instance();
        f.runner.touchDown({5, 5});
        f.runner.frames(1);
        d.getEventDispatcher().setEnabled(!c.switchedOff);
        d.cancelTouches(c.underFrontOnly ? f.front : nullptr);
        // The switch is on again before the finger moves, so silence from here on is due to the
        // cancel and not to the switch.
        d.getEventDispatcher().setEnabled(true);
        f.runner.touchMove({6, 6});
        f.runner.touchUp({6, 6});
        f.runner.frames(1);
        EXPECT_EQ(p.log, c.expected);
        // The next touch of that finger is a new one.
        p.log.clear();
        f.runner.tap({5, 5});
        EXPECT_EQ(p.log, (std::vector<std::string>{"front.began", "back.began", "front.ended", "back.ended"}));
    }
}

TEST(Events, PushingASceneCancelsTheTouchesOfTheSceneItCovers) {
    Fixture f;
    Probe p;
    auto* l = p.listen(f.front, "front", true, true);
    l->onTouchCancelled = [&](Touch*, Event*) { p.log.push_back("front.cancelled"); };
    f.runner.touchDown({5, 5});
    f.runner.frames(1);
    // Covering the scene must end its touch with a cancel. If the touch were only put on hold, the
    // move and release after the pop would add moved and ended to the log.
    Director::instance().pushScene(Scene::create());
    f.runner.frames(1);
    Director::instance().popScene();
    f.runner.frames(1);
    f.runner.touchMove({6, 6});  // the finger was held all along: its drag does not resume
    f.runner.touchUp({6, 6});
    f.runner.frames(1);
    EXPECT_EQ(p.log, (std::vector<std::string>{"front.began", "front.cancelled"}));
}
