// The action manager's rules as scenes see them: the busy test, stopping from callbacks, adding
// during a frame, waiting while not running, and keeping nodes alive.
#include "engine/ActionFixture.h"

using namespace eng;

namespace {

// Tells when it is destroyed.
class WatchedNode : public Node {
public:
    static WatchedNode* create(bool* destroyed) {
        auto* n = makeAutoreleased<WatchedNode>();
        n->destroyed_ = destroyed;
        return n;
    }
    ~WatchedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

}  // namespace

using Manager = ActionFixture;

TEST_F(Manager, TheBusyTestCountsTheActionThatIsRunningNow) {
    size_t inSequence = 99, alone = 99;
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([&] { inSequence = node->getNumberOfRunningActions(); })));
    frame(0.05f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.05f);
    EXPECT_EQ(inSequence, 1u);
    // Removed after the step in which it finished.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(CallFunc::create([&] { alone = node->getNumberOfRunningActions(); }));
    node->runAction(DelayTime::create(1));
    frame(0.01f);
    EXPECT_EQ(alone, 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Manager, StoppingAllFromACallbackEndsEveryActionButLetsTheCallbackFinish) {
    bool callbackFinished = false, laterCallback = false;
    size_t countInside = 99;
    node->runAction(MoveBy::create(1, {100, 0}));  // stepped before the sequence in this frame
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         countInside = node->getNumberOfRunningActions();
                                         callbackFinished = true;
                                     }),
                                     CallFunc::create([&] { laterCallback = true; }), MoveBy::create(1, {0, 100})));
    node->runAction(RotateBy::create(1, 90));  // would be stepped after the sequence
    frame(0.1f);
    EXPECT_TRUE(callbackFinished);
    EXPECT_EQ(countInside, 0u);
    EXPECT_FALSE(laterCallback);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    frames(60);
    EXPECT_FALSE(laterCallback);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
}

TEST_F(Manager, ActionsRunFromACallbackStartNowAndStepFromTheNextFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->runAction(MoveBy::create(1, {100, 0}));
                                         other->runAction(MoveBy::create(1, {100, 0}));
                                         node->setPosition(50, 0);  // after the new move took its start
                                     })));
    frame(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 50, 1e-3f);
}

TEST_F(Manager, ACallbackMayStopAnotherNodesActionBeforeItsTurn) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = MoveBy::create(1, {100, 0});
    node->runAction(CallFunc::create([&] { other->stopAction(move); }));
    other->runAction(move);
    other->runAction(MoveBy::create(1, {0, 100}));
    frame(0.5f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    EXPECT_NEAR(other->getPositionY(), 50, 1e-3f);
}

TEST_F(Manager, TagsFindAndStopOneAction) {
    auto* a = MoveBy::create(1, {100, 0});
    a->setTag(7);
    node->runAction(a);
    node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
}

TEST_F(Manager, ActionsOfANodeThatIsNotRunningWaitUntilItRuns) {
    Node* later = Node::create();
    later->setPosition(0, 0);
    later->runAction(MoveTo::create(1, {100, 0}));
    later->setPosition(0, 40);  // start taken at run time; this placement is kept
    frames(30);
    EXPECT_EQ(later->getPosition(), Vec2(0, 40));
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);
    scene->addChild(later);
    frame(0.5f);
    EXPECT_NEAR(later->getPositionX(), 50, 1e-3f);

    later->pause();
    frames(30);
    EXPECT_NEAR(later->getPositionX(), 50, 1e-3f);
    later->resume();
    frame(0.5f);
    EXPECT_EQ(later->getPosition(), Vec2(100, 40));
}

TEST_F(Manager, ANodeLivesWhileAnActionRunsOnIt) {
    bool destroyed = false;
    Node* loose = WatchedNode::create(&destroyed);
    loose->runAction(DelayTime::create(0.5f));  // waits: the node is in no running scene
    frames(10);  // the autorelease pool has long been drained
    EXPECT_FALSE(destroyed);
    loose->stopAllActions();
    EXPECT_FALSE(destroyed);  // never inside the call: the caller may be the node itself
    frame(0.01f);
    EXPECT_TRUE(destroyed);
}

TEST_F(Manager, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    bool destroyed = false, after = false;
    Node* doomed = WatchedNode::create(&destroyed);
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create([&] { after = true; })));
    frame(0.2f);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(Manager, DrivenDirectlyItStartsUnstartedActionsAndRetainsTargets) {
    ActionManager manager;
    bool destroyed = false;
    Node* n = WatchedNode::create(&destroyed);
    n->retain();
    manager.addAction(MoveBy::create(1, {10, 0}), n, false);
    AutoreleasePool::instance().drain();
    n->release();
    manager.update(0.5f);
    EXPECT_FALSE(destroyed);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-4f);
    manager.update(0.5f);
    EXPECT_TRUE(destroyed);
}

TEST_F(Manager, ManyNodesKeepTheirRulesWhileTheFrameFetchesAhead) {
    // Enough nodes for the frame to fetch ahead and follow each sequence's running child. Every
    // node moves right, then up; every third one, as it turns, stops its next neighbour, whose
    // entry then holds a removed action when its turn comes.
    constexpr int kNodes = 3000;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        nodes.push_back(n);
    }
    for (int i = 0; i < kNodes; ++i) {
        Node* next = i % 3 == 0 && i + 1 < kNodes ? nodes[i + 1] : nullptr;
        nodes[i]->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([next] {
                                                 if (next) next->stopAllActions();
                                             }),
                                             MoveBy::create(0.5f, {0, 10})));
    }
    frames(75);  // 1.25 s
    for (int i = 0; i < kNodes; ++i) {
        bool stopped = i % 3 == 1;
        Node* n = nodes[i];
        ASSERT_EQ(n->getNumberOfRunningActions(), 0u) << i;
        // A stopped node was stopped just before its own turn at 0.5 s: it moved right 29 frames.
        if (stopped) {
            EXPECT_NEAR(n->getPositionX(), 10 * 29 / 30.0f, 1e-3f) << i;
            EXPECT_FLOAT_EQ(n->getPositionY(), 0) << i;
        } else {
            EXPECT_NEAR(n->getPositionX(), 10, 1e-4f) << i;
            EXPECT_NEAR(n->getPositionY(), 10, 1e-4f) << i;
        }
    }
}
