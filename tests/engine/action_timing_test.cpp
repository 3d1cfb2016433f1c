// How time flows through actions: first step, exact carry-over in sequences, spawns, repeats.
#include <string>
#include <vector>

#include "engine/ActionFixture.h"

using namespace eng;

using Timing = ActionFixture;

// A callback takes no time, so the whole 1/60 s of the first frame passes through it to the move:
// 60 * 1/60 puts x at 1 already, not at 0.
TEST_F(Timing, FirstStepComesWithTheNextFrameAndCountsItsTime) {
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), MoveBy::create(1, {60, 0})));
    EXPECT_EQ(calls, 0);  // not inside runAction
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3f);
    // 59 frames so far, one short of the end, which would catch a move that finishes early.
    frames(58);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);  // 60 frames of 1/60 s are exactly 1 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(Timing, ZeroDurationCompletesOnTheFirstStep) {
    node->runAction(MoveBy::create(0, {5, 0}));
    node->runAction(FadeTo::create(0, 7));
    // A step of no elapsed time still has to end both actions. Progress can't be worked out as
    // elapsed over duration here, since that would be 0 / 0.
    frame(0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getOpacity(), 7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Timing, OneFrameCrossingSeveralBoundariesFinishesEachInOrderAndCarriesTheRest) {
    std::vector<std::string> log;
    auto mark = [&](const char* what) {
        // The callback runs later, inside frame(), so log must outlive the actions that refer to
        // it. The cast to int cuts the fraction off: a move that stood at 9.999 when its callback
        // ran would be logged as 9.
        return CallFunc::create([&log, what, this] {
            Vec2 p = node->getPosition();
            log.push_back(std::string(what) + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        });
    };
    node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), mark("a"), MoveBy::create(0.1f, {0, 10}),
                                     mark("b"), DelayTime::create(0.1f), mark("c"), MoveBy::create(1, {100, 0}),
                                     mark("end")));
    frame(0.35f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10,0", "b@10,10", "c@10,10"}));
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);  // 0.05 s of the last move
    // 1.29 s in all: the last move has had 0.99 of its 1 s, so the end mark must still be waiting.
    frame(0.94f);
    EXPECT_EQ(log.size(), 3u);
    frame(0.01f);  // 1.3 s in all
    EXPECT_EQ(log.back(), "end@110,10");
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Timing, SpawnLastsAsLongAsItsLongestAction) {
    bool after = false;
    auto* spawn = Spawn::create(MoveBy::create(0.5f, {50, 0}), DelayTime::create(1), ScaleTo::create(0.25f, 2));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(Sequence::create(spawn, CallFunc::create([&] { after = true; }), MoveBy::create(1, {0, 100})));
    // The scale ended at 0.25 s and holds its value, while the move is at 0.3 / 0.5 of its 50.
    frame(0.3f);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    // At 0.99 s the move and the scale are over, but the delay keeps the spawn open, so the
    // sequence may not go on yet.
    frame(0.69f);
    EXPECT_FALSE(after);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    frame(0.11f);  // 1.1 s: spawn over at 1.0, 0.1 s carried into the next move
    EXPECT_TRUE(after);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
}

TEST_F(Timing, GroupsSkipMissingChildren) {
    // A list with gaps (an action whose create() failed) keeps only what is there, in order.
    auto* seq = Sequence::create({MoveBy::create(0.5f, {10, 0}), nullptr, MoveBy::create(0.5f, {0, 20}), nullptr});
    auto* spawn = Spawn::create({nullptr, ScaleTo::create(0.25f, 3), nullptr});
    auto* empty = Sequence::create({nullptr});
    ASSERT_EQ(seq->getActions().size(), 2u);
    ASSERT_EQ(spawn->getActions().size(), 1u);
    EXPECT_TRUE(empty->getActions().empty());
    EXPECT_FLOAT_EQ(seq->getDuration(), 1);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.25f);
    node->runAction(Spawn::create(seq, spawn, empty));
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Timing, RepeatCounts) {
    struct Case {
        const char* name;
        unsigned times;
        float body;  // seconds of delay before the counting callback; 0: callback alone
        float frameSeconds;
        int frameCount;
        int wantCalls;
        bool wantDone;
    };
    // In the long frame, 0.35 s holds three runs of 0.1 s with 0.05 s left over, so two of the
    // five are still due. Timed -1 gets 4 * 0.25 = 1 s, which is ten runs. With an instant body,
    // -1 has to stop after one run a frame, or the first frame would never return.
    const Case cases[] = {
        {"instant body, all in one frame", 3, 0, 0.016f, 1, 3, true},
        {"four timed runs", 4, 0.1f, 0.1f, 10, 4, true},
        {"three runs inside one long frame", 5, 0.1f, 0.35f, 1, 3, false},
        {"zero times", 0, 0.1f, 0.1f, 3, 0, true},
        {"-1 with an instant body: once a frame", static_cast<unsigned>(-1), 0, 0.016f, 10, 10, false},
        {"-1 timed", static_cast<unsigned>(-1), 0.1f, 0.25f, 4, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        auto* count = CallFunc::create([&] { ++calls; });
        // The two branches have different pointer types, so both are cast to the common base for
        // the conditional to compile.
        FiniteTimeAction* body = c.body > 0 ? static_cast<FiniteTimeAction*>(Sequence::create(DelayTime::create(c.body), count))
                                            : static_cast<FiniteTimeAction*>(count);
        auto* repeat = Repeat::create(body, c.times);
        node->runAction(repeat);
        frames(c.frameCount, c.frameSeconds);
        EXPECT_EQ(calls, c.wantCalls);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.wantDone ? 0u : 1u);
        // The -1 cases never end by themselves. Left running, they would spoil the next case's
        // count of running actions and call back into a calls variable that is gone after this
        // round.
        node->stopAllActions();
    }
    EXPECT_EQ(Repeat::create(DelayTime::create(1), -1)->getTimes(), 4294967295u);
}

// Each round has to start where the one before ended: 0.35 s is three rounds plus half of the
// fourth, so x is 3.5. Rounds that all started from 0 would never get past 1.
TEST_F(Timing, RepeatOfAMoveByMovesOnFromEachEnd) {
    node->runAction(Repeat::create(MoveBy::create(0.1f, {1, 0}), 5));
    frame(0.35f);
    EXPECT_NEAR(node->getPositionX(), 3.5f, 1e-4f);
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Timing, RepeatForeverCarriesTimeAcrossRounds) {
    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++rounds; }))));
    frame(0.35f);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(node->getPositionX(), 3.5f, 1e-4f);
    frames(600);  // 10 s more at 60 fps: no time lost at the round boundaries
    // 10.35 s in all is 103 rounds and a half. The half round keeps the count well away from a
    // boundary, where rounding over 600 small steps could tip it.
    EXPECT_EQ(rounds, 103);
    EXPECT_NEAR(node->getPositionX(), 103.5f, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}
