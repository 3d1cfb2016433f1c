// Multi-finger motion events as the game hears them: one began/moved/ended/cancelled per finger.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/MotionInput.h"

using namespace eng;

namespace {

// Plain ints, since handle() takes its action as a number and the table below also passes 99,
// which has no name here.
constexpr int kDown = int(MotionAction::Down), kUp = int(MotionAction::Up), kMove = int(MotionAction::Move),
              kCancel = int(MotionAction::Cancel), kPointerDown = int(MotionAction::PointerDown),
              kPointerUp = int(MotionAction::PointerUp);

// The arguments of one handle() call. The index is a place in the pointer list, not a finger id:
// {kPointerUp, 0, {{3, ...}, {7, ...}}} lifts finger 3.
struct Motion {
    int action, index;
    std::vector<MotionPointer> pointers;
};

// Every touch phase the scene hears, with the finger and its view position.
struct Listening {
    HeadlessRunner runner;
    std::vector<std::string> heard;
    // The callbacks capture this, so a Listening must stay where it was built for as long as its
    // scene can call them.
    Listening() {
        Scene* scene = Scene::create();
        auto* l = EventListenerTouchOneByOne::create();
        // Builds one recorder per phase. %g drops trailing zeros, so finger 0 at (10, 20) becomes
        // "began 0 10,20", the form the expected lists use.
        auto note = [this](const char* what) {
            return [this, what](Touch* t, Event*) {
                char buf[64];
                Vec2 v = t->getLocationInView();
                std::snprintf(buf, sizeof buf, "%s %d %g,%g", what, t->getId(), v.x, v.y);
                heard.push_back(buf);
            };
        };
        // Began alone has to return a bool, so the recorder is wrapped; true takes the touch.
        l->onTouchBegan = [began = note("began")](Touch* t, Event* e) {
            began(t, e);
            return true;
        };
        l->onTouchMoved = note("moved");
        l->onTouchEnded = note("ended");
        l->onTouchCancelled = note("cancelled");
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);
        runner.start(scene);
    }
};

}  // namespace

// Each case replays a gesture and compares everything heard, in order. Fingers are tracked by id
// with their last position. In "a move passes on only the fingers that moved", the second move
// still holds finger 1 at 52,50, so only finger 0 is reported. In the cancel case the 99,99
// positions are ignored and finger 0 ends at 20,20, where its last move left it.
TEST(MotionInput, EventSequencesBecomeOneTouchPerFinger) {
    struct Case {
        const char* name;
        std::vector<Motion> motions;
        std::vector<std::string> heard;
        // Fingers still tracked after the last motion; nonzero only where a case stops in
        // mid-gesture.
        size_t stillDown = 0;
    };
    const Case cases[] = {
        {"one finger",
         {{kDown, 0, {{0, {10, 20}}}}, {kMove, 0, {{0, {15, 25}}}}, {kUp, 0, {{0, {15, 25}}}}},
         {"began 0 10,20", "moved 0 15,25", "ended 0 15,25"}},
        {"a second finger goes down and up while the first stays",
         {{kDown, 0, {{0, {10, 10}}}},
          {kPointerDown, 1, {{0, {10, 10}}, {1, {50, 60}}}},
          {kPointerUp, 1, {{0, {10, 10}}, {1, {55, 60}}}},
          {kUp, 0, {{0, {12, 10}}}}},
         {"began 0 10,10", "began 1 50,60", "ended 1 55,60", "ended 0 12,10"}},
        {"the first finger lifts first; ids are not indices",
         {{kDown, 0, {{3, {1, 1}}}},
          {kPointerDown, 1, {{3, {1, 1}}, {7, {2, 2}}}},
          {kPointerUp, 0, {{3, {1, 1}}, {7, {2, 2}}}},
          {kUp, 0, {{7, {4, 4}}}}},
         {"began 3 1,1", "began 7 2,2", "ended 3 1,1", "ended 7 4,4"}},
        {"a move passes on only the fingers that moved",
         {{kDown, 0, {{0, {10, 10}}}},
          {kPointerDown, 1, {{0, {10, 10}}, {1, {50, 50}}}},
          {kMove, 0, {{0, {10, 10}}, {1, {52, 50}}}},
          {kMove, 0, {{0, {11, 10}}, {1, {52, 50}}}}},
         {"began 0 10,10", "began 1 50,50", "moved 1 52,50", "moved 0 11,10"},
         2},
        {"the last up ends a finger whose own up was lost as a cancel",
         {{kDown, 0, {{0, {10, 10}}}}, {kPointerDown, 1, {{0, {10, 10}}, {1, {50, 50}}}}, {kUp, 0, {{0, {10, 10}}}}},
         {"began 0 10,10", "began 1 50,50", "ended 0 10,10", "cancelled 1 50,50"}},
        {"cancel ends every finger where it last stood, without a release",
         {{kDown, 0, {{0, {10, 10}}}},
          {kPointerDown, 1, {{0, {10, 10}}, {1, {50, 50}}}},
          {kMove, 0, {{0, {20, 20}}, {1, {50, 50}}}},
          {kCancel, 0, {{0, {99, 99}}, {1, {99, 99}}}}},
         {"began 0 10,10", "began 1 50,50", "moved 0 20,20", "cancelled 0 20,20", "cancelled 1 50,50"}},
        {"a reused id whose up was lost: the old touch is cancelled before the new one begins",
         {{kDown, 0, {{0, {10, 10}}}},
          {kPointerDown, 1, {{0, {10, 10}}, {1, {50, 50}}}},
          {kPointerDown, 1, {{0, {10, 10}}, {1, {70, 70}}}}},
         {"began 0 10,10", "began 1 50,50", "cancelled 1 50,50", "began 1 70,70"},
         2},
        {"a new gesture cancels what the last one left behind",
         {{kDown, 0, {{0, {10, 10}}}}, {kDown, 0, {{4, {30, 30}}}}},
         {"began 0 10,10", "cancelled 0 10,10", "began 4 30,30"},
         1},
        {"bad indices, unknown actions and moves of unknown fingers are ignored",
         {{kDown, 1, {{0, {10, 10}}}},
          {kDown, -1, {{0, {10, 10}}}},
          {kDown, 0, {{0, {10, 10}}}},
          {kPointerDown, 2, {{0, {10, 10}}, {1, {5, 5}}}},
          {kPointerUp, 5, {{0, {10, 10}}}},
          {99, 0, {{0, {10, 10}}}},
          {kMove, 0, {{0, {10, 10}}, {8, {3, 3}}}},
          {kUp, 0, {{0, {10, 10}}}}},
         {"began 0 10,10", "ended 0 10,10"}},
    };
    for (const auto& c : cases) {
        // A new listener and a new input for each case, so no finger left down by one case can be
        // cancelled in the next.
        Listening l;
        MotionInput input;
        // The whole sequence goes in before a single frame runs, so several phases of one finger
        // within a frame must all survive, in order.
        for (const auto& m : c.motions) input.handle(m.action, m.index, m.pointers.data(), int(m.pointers.size()));
        l.runner.frames(1);
        EXPECT_EQ(l.heard, c.heard) << c.name;
        EXPECT_EQ(input.activeCount(), c.stillDown) << c.name;
    }
}

TEST(MotionInput, CancelWithoutPointersStillEndsEveryFinger) {
    Listening l;
    MotionInput input;
    MotionPointer p{2, {5, 6}};
    input.handle(kDown, 0, &p, 1);
    // A move with no pointers must neither read the null array nor drop the finger.
    input.handle(kMove, 0, nullptr, 0);
    // Cancel needs no valid index: -1 is ignored for a down but accepted here, and the position
    // 5,6 comes from what the input remembered of the down.
    input.handle(kCancel, -1, nullptr, 0);
    l.runner.frames(1);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"began 2 5,6", "cancelled 2 5,6"}));
    EXPECT_EQ(input.activeCount(), 0u);
}
