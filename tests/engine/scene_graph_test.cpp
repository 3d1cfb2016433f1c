// Node transforms, boxes, child order and life cycle.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessRunner.h"

using namespace eng;

namespace {
// Compares corner and size within a thousandth, since rotated and scaled boxes pass through float
// sines and products.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

Node* sized(float w, float h, Vec2 anchor = {0.5f, 0.5f}) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    return n;
}
}  // namespace

TEST(SceneGraph, BoundingBoxFollowsAnchorScaleAndRotation) {
    HeadlessRunner runner;
    Node* n = sized(100, 50);
    n->setPosition(200, 300);
    // The centre anchor sits on (200, 300), so the box starts half its size away: 200 - 50 and 300
    // - 25.
    expectRect(n->getBoundingBox(), 150, 275, 100, 50);

    n->setScale(2, 0.5f);
    // Scaling works about the anchor: 200 x 25 is still centred on (200, 300).
    expectRect(n->getBoundingBox(), 100, 287.5f, 200, 25);

    // Back to plain size, so the rotation checks below involve no scale.
    n->setScale(1);
    n->setRotation(90);  // clockwise on screen: the box turns on its side
    expectRect(n->getBoundingBox(), 175, 250, 50, 100);

    n->setRotation(45);
    // At 45 degrees each side of the enclosing box is (w + h) / sqrt(2), about 106.07 here.
    float half = (100 + 50) / std::sqrt(2.0f) / 2;
    expectRect(n->getBoundingBox(), 200 - half, 300 - half, 2 * half, 2 * half);
}

TEST(SceneGraph, PositiveRotationTurnsClockwise) {
    HeadlessRunner runner;
    Node* n = sized(10, 10, {0, 0});
    // Anchor and position are both zero, so the origin stays put and the result shows the rotation
    // alone.
    n->setRotation(90);
    // The point one unit right of the anchor goes below it.
    Vec2 p = n->getNodeToParentTransform().apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
}

TEST(SceneGraph, Rotation3DShrinksTheOtherAxis) {
    HeadlessRunner runner;
    Node* n = sized(100, 100);
    n->setPosition(0, 0);
    // The cosine of 60 degrees is 0.5, so 100 becomes 50 with no perspective.
    n->setRotation3D(60, 0);  // about x: half the height
    expectRect(n->getBoundingBox(), -50, -25, 100, 50);
    n->setRotation3D(0, 60);  // about y: half the width
    expectRect(n->getBoundingBox(), -25, -50, 50, 100);
}

TEST(SceneGraph, LayerIsSqueezedAboutItsAnchor) {
    HeadlessRunner runner;
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Size(768, 1024));
    l->setAnchorPoint({0.5f, 0});
    // With anchor y 0 the scaling keeps the bottom edge: the top falls from 1024 to 921.6.
    l->setScaleY(0.9f);
    // Bottom edge stays, top comes down.
    expectRect(l->getBoundingBox(), 0, 0, 768, 1024 * 0.9f);
    Vec2 top = l->convertToWorldSpace({384, 1024});
    EXPECT_NEAR(top.y, 921.6f, 1e-3);
    // Position is the bottom-left corner whatever the anchor.
    l->setPosition(10, 20);
    // An ordinary node with this anchor would have its left edge at 10 - 384 = -374.
    expectRect(l->getBoundingBox(), 10, 20, 768, 1024 * 0.9f);
}

TEST(SceneGraph, WorldConversionsRoundTrip) {
    HeadlessRunner runner;
    Node* parent = sized(200, 200);
    // Offset, scale and rotation together make the way back depend on a true inverse of both
    // levels.
    parent->setPosition(300, 400);
    parent->setScale(2);
    parent->setRotation(30);
    Node* child = sized(10, 10);
    child->setPosition(50, 60);
    parent->addChild(child);
    Vec2 w = child->convertToWorldSpace({3, 4});
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);
    // Children do not enlarge the parent's box.
    child->setPosition(5000, 5000);
    // The parent's own turned box ends near x 573; counting the child would take it far past 1000.
    EXPECT_LT(parent->getBoundingBox().maxX(), 1000);
}

TEST(SceneGraph, ChildrenOrderedByZThenArrivalAndFoundByTagAndName) {
    HeadlessRunner runner;
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // Added as a, b, c: b comes first by its lower z, and a stays ahead of c because equal z keeps
    // arrival order.
    root->addChild(a, 2, 7);
    root->addChild(b, -1, "b");
    root->addChild(c, 2, 7);
    const auto& kids = root->getChildren();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0], b);
    EXPECT_EQ(kids[1], a);
    EXPECT_EQ(kids[2], c);
    EXPECT_EQ(root->getChildByTag(7), a);  // first with that tag
    EXPECT_EQ(root->getChildByName("b"), b);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    // Changing z on a node already added must move it in the list too.
    a->setLocalZOrder(5);
    EXPECT_EQ(root->getChildren().back(), a);
}

TEST(SceneGraph, RemovedNodeIsCleanedUpAndFreed) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    runner.start(scene);
    Node* n = Node::create();
    // Holds a reference so that the node can still be asked after its removal.
    RefPtr<Node> watch(n);
    scene->addChild(n);
    EXPECT_TRUE(n->isRunning());
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.1f, "t");
    // 0.25 s holds two full intervals of 0.1 s.
    runner.advance(0.25);
    EXPECT_EQ(calls, 2);
    scene->removeChild(n);
    EXPECT_FALSE(n->isRunning());
    EXPECT_FALSE(n->isScheduled("t"));
    runner.advance(0.5);
    EXPECT_EQ(calls, 2);
    // A count of one shows that neither the parent nor the schedule kept its reference.
    EXPECT_EQ(watch->referenceCount(), 1u);  // only the watcher holds it now
}

// The transform is kept between frames; every setter that moves the node must make it fresh again.
TEST(SceneGraph, KeptTransformFollowsEverySetter) {
    HeadlessRunner runner;
    struct Case {
        const char* name;
        void (*set)(Node&);
    };
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition(30, -7); }},
        {"anchor", [](Node& n) { n.setAnchorPoint({0.25f, 1}); }},
        {"content size", [](Node& n) { n.setContentSize({90, 12}); }},
        {"scale", [](Node& n) { n.setScale(2); }},
        {"scale x", [](Node& n) { n.setScaleX(-1); }},
        {"scale y", [](Node& n) { n.setScaleY(0.5f); }},
        {"rotation", [](Node& n) { n.setRotation(30); }},
        {"3D rotation", [](Node& n) { n.setRotation3D(40, 60); }},
        {"layer placement", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }},
    };
    // Exact comparison is right here: both nodes get the same values and should go through the
    // same arithmetic.
    auto same = [](const Affine& a, const Affine& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    for (const Case& c : cases) {
        auto prepare = [](Node& n) {
            n.setContentSize({40, 20});
            n.setAnchorPoint({0.5f, 0.5f});
            n.setPosition(100, 200);
        };
        Node* kept = Node::create();
        prepare(*kept);
        // Asking once fills the kept transform. Without this a setter that forgot to renew it
        // would still pass.
        Affine before = kept->getNodeToParentTransform();  // kept from here on
        c.set(*kept);
        // The twin is asked for its transform only after the setter, so it has no older one to
        // fall back on.
        Node* fresh = Node::create();
        prepare(*fresh);
        c.set(*fresh);
        // Guards the test itself: a setter that left the transform alone would prove nothing.
        EXPECT_FALSE(same(before, fresh->getNodeToParentTransform())) << c.name << ": the case changes nothing";
        EXPECT_TRUE(same(kept->getNodeToParentTransform(), fresh->getNodeToParentTransform())) << c.name;
    }
}
