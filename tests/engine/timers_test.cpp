// Timers: drift-free repeats, several calls per long frame, the due-time tolerance, changes made
// from inside callbacks, paused targets, per-frame updates.
#include <string>
#include <vector>

#include "engine/ActionFixture.h"
#include "engine/core/Scheduler.h"

using namespace eng;

namespace {

// Checks when timer callbacks run and in what order, mostly through the fixture's node and frame
// calls, and twice on a Scheduler of its own where exact double steps matter. The callbacks write
// into counters and logs local to the test, captured by reference, so these must outlive every
// frame that can still fire. CountingNode does the same for per-frame updates: it holds a plain
// pointer to the caller's log and serves the ordering test at the end.
class CountingNode : public Node {
public:
    static CountingNode* create(std::vector<std::string>* log, const char* name) {
        auto* n = makeAutoreleased<CountingNode>();
        n->log_ = log;
        n->name_ = name;
        return n;
    }
    void update(float) override { log_->push_back(std::string("update ") + name_); }

private:
    std::vector<std::string>* log_ = nullptr;
    const char* name_ = "";
};

}  // namespace

using Timers = ActionFixture;

TEST_F(Timers, TenCallsOfATenthTakeExactlyOneSecondAt60Fps) {
    std::vector<int> callFrames;
    int current = 0;
    // The 9 counts repeats after the first call, so there are ten in all. With the delay equal to
    // the interval, they fall on every sixth frame, from 6 to 60.
    node->schedule([&](float) { callFrames.push_back(current); }, 0.1f, 9, 0.1f, "tick");
    // The callback reads the loop counter by reference. Running on to frame 70 would expose an
    // eleventh call, due at frame 66.
    for (current = 1; current <= 70; ++current) frame(HeadlessRunner::kFrameSeconds);
    EXPECT_EQ(callFrames, (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(Timers, ARepeatingTimerDoesNotDriftOverMinutes) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "tick");  // first call after one interval
    // 21600 frames are six minutes at 60 a second, and ten calls a second make 3600. The count
    // must match exactly, so one lost or extra call fails.
    runner.frames(6 * 60 * 60);
    EXPECT_EQ(calls, 3600);
    Scheduler direct;
    int directCalls = 0;
    direct.schedule([&](float) { ++directCalls; }, &direct, "tick", 1.0 / 3, Scheduler::kRepeatForever, 1.0 / 3, false);
    // An interval of 1/3 s is 20 of these steps, so 3600 steps give 180 calls. Neither 1/3 nor
    // 1/60 is exact in binary, which is where rounding could pile up.
    for (int i = 0; i < 60 * 60; ++i) direct.update(1.0 / 60);
    EXPECT_EQ(directCalls, 180);
}

TEST_F(Timers, ALongFrameFiresSeveralCalls) {
    std::vector<float> args;
    node->schedule([&](float dt) { args.push_back(dt); }, 0.1f, Node::kRepeatForever, 0.05f, "tick");
    frame(0.35f);
    EXPECT_EQ(args.size(), 4u);  // 0.05, 0.15, 0.25, 0.35
    // The next call is due at 0.45. This frame only reaches 0.44, and the one after it gets there.
    frame(0.09f);
    EXPECT_EQ(args.size(), 4u);
    frame(0.01f);
    EXPECT_EQ(args.size(), 5u);
    EXPECT_FLOAT_EQ(args[0], 0.05f);  // the time since the previous call: the delay, then the interval
    EXPECT_FLOAT_EQ(args[1], 0.1f);
}

TEST(TimerTolerance, ADueTimeLessThanAMicrosecondAwayCountsAsReached) {
    struct Case {
        double step;
        bool fires;
    };
    const Case cases[] = {{0.5, true}, {0.5 - 0.9e-6, true}, {0.5 - 2e-6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A fresh scheduler for each case, so that no time carries over from the one before.
        Scheduler s;
        int calls = 0;
        // Interval 0 and repeat 0 leave a single call, due after the delay of 0.5.
        s.schedule([&](float) { ++calls; }, &s, "once", 0, 0, 0.5, false);
        s.update(c.step);
        EXPECT_EQ(calls, c.fires ? 1 : 0);
    }
}

TEST_F(Timers, ScheduleOnceFiresOnceAfterItsDelay) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    runner.frames(29);
    EXPECT_EQ(calls, 0);
    runner.frames(1);
    EXPECT_EQ(calls, 1);
    runner.frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(Timers, CallbacksMayUnscheduleAndRescheduleWhileTimersRun) {
    std::vector<std::string> log;
    node->schedule(
        [&](float) {
            log.push_back("self");
            // The callback goes on using its captures after removing its own timer, so the
            // scheduler must keep a running callback alive until it returns.
            node->unschedule("self");
            node->unschedule("victim");  // due in this same frame, after us
            node->scheduleOnce([&](float) { log.push_back("new"); }, 0.01f, "new");
        },
        0.1f, Node::kRepeatForever, 0.1f, "self");
    node->schedule([&](float) { log.push_back("victim"); }, 0.1f, Node::kRepeatForever, 0.1f, "victim");
    // Without the unschedule, "self" would be due five times in this frame, at 0.1 to 0.5. One
    // entry shows that the removal also stops the catch-up calls.
    frame(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));  // "new" counts from the next frame
    frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "new"}));
    frame(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Timers, AOnceTimerMayScheduleItsOwnKeyAgain) {
    int calls = 0;
    // The function refers to itself by reference, so it must stay in scope while its timers run.
    // Calls 1 and 2 schedule the next one and call 3 does not, so it ends after about 0.3 s of the
    // second run below.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) node->scheduleOnce(again, 0.1f, "again");
    };
    node->scheduleOnce(again, 0.1f, "again");
    runner.frames(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(Timers, APausedTargetsTimersStandStill) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "tick");
    frame(0.05f);
    node->pause();
    EXPECT_TRUE(Director::instance().getScheduler().isTargetPaused(node));
    frames(5, 0.2f);
    EXPECT_EQ(calls, 0);
    node->resume();
    // The 0.05 s from before the pause still counts: 0.05 + 0.049 is 1 ms short of the interval,
    // and the next millisecond completes it. The second spent paused adds nothing.
    frame(0.049f);
    EXPECT_EQ(calls, 0);
    frame(0.001f);
    EXPECT_EQ(calls, 1);

    // A node in no running scene: its timers wait for it to run.
    int waiting = 0;
    RefPtr<Node> later(Node::create());  // timers do not keep their node alive
    later->scheduleOnce([&](float) { ++waiting; }, 0.1f, "w");
    frames(10, 0.1f);
    EXPECT_EQ(waiting, 0);
    scene->addChild(later.get());
    // The delay starts to count only once the node is in the running scene, so a full 0.1 s is
    // needed here although a second has already gone by.
    frame(0.1f);
    EXPECT_EQ(waiting, 1);
}

TEST_F(Timers, RemovingANodeEndsItsTimers) {
    int calls = 0;
    Node* child = Node::create();
    scene->addChild(child);
    child->schedule([&](float) { ++calls; }, 0.1f, "tick");
    child->scheduleUpdate();
    frame(0.1f);
    EXPECT_EQ(calls, 1);
    child->removeFromParent();
    // The child may be gone by now, so only the counter is read. A surviving timer would have
    // added five calls.
    frames(5, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ActionsAdvanceFirstThenTimersThenPerFrameUpdatesInOrder) {
    std::vector<std::string> log;
    auto* b = CountingNode::create(&log, "b");
    auto* a = CountingNode::create(&log, "a");
    scene->addChild(a);
    scene->addChild(b);
    // Scheduled in the opposite order to addChild, so that the log tells the two apart: updates
    // follow the order of scheduleUpdate.
    b->scheduleUpdate();
    a->scheduleUpdate();
    node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { log.push_back("action"); })));
    // Reading the position inside the timer proves the order: 10 means that the move had already
    // finished in this same frame.
    node->scheduleOnce(
        [&](float) { log.push_back("timer at " + std::to_string(int(node->getPositionX()))); }, 0.1f, "t");
    frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "timer at 10", "update b", "update a"}));
}
