// What each action does to its node: moves adding up, turning the short way, jumps, easing curves,
// fades and tints, frame animation.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ActionFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Assets.h"

using namespace eng;

namespace {

// Compares both coordinates within 1e-3, for positions built up from several float steps. A
// failure is reported at these lines, not at the caller's.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

using Moves = ActionFixture;

// Both moves write the same position, so each has to add its own change instead of setting start
// plus progress. Half-way that gives (10 + 50, 20 + 25); with absolute writes the move stepped
// last would wipe out the other.
TEST_F(Moves, TwoMoveBysAtOnceAddUp) {
    node->setPosition(10, 20);
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 50}));
    frame(0.5f);
    expectNear(node->getPosition(), {60, 45});
    frame(0.5f);
    expectNear(node->getPosition(), {110, 70});
}

TEST_F(Moves, APlacementDuringAMoveIsKept) {
    node->runAction(MoveBy::create(1, {100, 0}));
    frame(0.5f);
    // The move has brought x to 50 here. Its second half must build on the position it finds, so
    // the 300 in y survives and x still gains its other 50.
    node->setPosition(node->getPosition() + Vec2(0, 300));
    frame(0.5f);
    expectNear(node->getPosition(), {100, 300});
}

// The way to go is fixed when the action starts: from (0, 0) to (200, 100). The later placement
// shifts the whole path by (100, 100), which is why the move ends at (300, 200) and not at its
// point.
TEST_F(Moves, MoveToEndsAtItsPointAndTakesTheStartAtRunTime) {
    node->setPosition(0, 0);
    auto* move = MoveTo::create(1, {200, 100});
    node->runAction(move);
    node->setPosition(100, 100);  // after the start was taken
    frame(1);
    expectNear(node->getPosition(), {300, 200});

    // This move starts at (300, 200) with no placement in between, so it does reach its point. 30
    // frames of 1/60 s are its 0.5 s.
    node->runAction(MoveTo::create(0.5f, {0, 0}));
    frames(30);
    expectNear(node->getPosition(), {0, 0});
}

// Two hops of 0.5 s ride on a straight line to the offset. At 0.25 s the line is at (25, 10) and
// the hop adds its full 50; at 0.5 s the hop adds nothing and the line alone gives (50, 20). The
// end is checked with EXPECT_EQ, so no remainder of the hop may be left in it.
TEST_F(Moves, JumpByHopsAndEndsExactlyAtStartPlusOffset) {
    node->setPosition(5.5f, 7.25f);
    node->runAction(JumpBy::create(1, {100, 40}, 50, 2));
    frame(0.25f);  // half-way through the first hop: full height
    expectNear(node->getPosition(), {5.5f + 25, 7.25f + 10 + 50});
    frame(0.25f);  // between hops: on the ground line
    expectNear(node->getPosition(), {5.5f + 50, 7.25f + 20});
    frame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(5.5f + 100, 7.25f + 40));
}

using Turns = ActionFixture;

// The start is reduced to within one turn, then the difference is brought into half a turn either
// way and added. For 350 to 10 the plain difference is -340, which becomes +20, so the node ends
// at 370 and is not folded back to 10. For -170 to 170, 340 becomes -20. An exact half turn, 0 to
// 180, goes forwards.
TEST_F(Turns, RotateToTakesTheShorterWay) {
    struct Case {
        float start, target, halfWay, end;
    };
    const Case cases[] = {
        {350, 10, 360, 370},    // forwards across 360
        {10, 350, 0, -10},      // backwards across 0
        {0, 270, -45, -90},     // 270 forwards is the long way
        {-170, 170, -180, -190},
        {720 + 30, 0, 15, 0},   // whole turns in the start are dropped
        {0, 180, 90, 180},
    };
    // One node serves all the cases. Setting the rotation gives each its start, and the second
    // half second ends its action before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1, c.target));
        frame(0.5f);
        EXPECT_NEAR(node->getRotation(), c.halfWay, 1e-3f);
        frame(0.5f);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3f);
        // Same direction on screen as the target.
        EXPECT_NEAR(std::remainder(node->getRotation() - c.target, 360.0f), 0, 1e-3f);
    }
}

// A relative turn is taken as given, with no search for a shorter way: 360 is a full turn from 30
// to 390, passing 210 half-way. The 3D turn runs beside it on two other angles, 10 + 45 = 55 and
// -20 + 90 = 70 at the middle.
TEST_F(Turns, RotateByAndRotateBy3DAreRelativeToTheStart) {
    node->setRotation(30);
    node->setRotation3D(10, -20);
    node->runAction(RotateBy::create(1, 360));
    node->runAction(RotateBy3D::create(1, 90, 180));
    frame(0.5f);
    EXPECT_NEAR(node->getRotation(), 210, 1e-3f);
    EXPECT_NEAR(node->getRotationX(), 55, 1e-3f);
    EXPECT_NEAR(node->getRotationY(), 70, 1e-3f);
    frame(0.5f);
    EXPECT_NEAR(node->getRotation(), 390, 1e-3f);
    EXPECT_NEAR(node->getRotationX(), 100, 1e-3f);
    EXPECT_NEAR(node->getRotationY(), 160, 1e-3f);
}

using Looks = ActionFixture;

TEST_F(Looks, ScaleFadeAndTintReachTheirValues) {
    node->setScale(2, 4);
    node->setOpacity(0);
    node->setColor({0, 100, 200});
    // ScaleBy multiplies the scale found at the start: (2 * 0.5, 4 * 2) is (1, 8), with (1.5, 6)
    // half-way.
    node->runAction(ScaleBy::create(1, 0.5f, 2));
    node->runAction(FadeTo::create(1, 254));
    node->runAction(TintTo::create(1, 200, 100, 0));
    frame(0.5f);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->getScaleY(), 6, 1e-5f);
    EXPECT_EQ(node->getOpacity(), 127);
    EXPECT_EQ(node->getColor(), (Color3B{100, 100, 100}));
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 8);
    EXPECT_EQ(node->getOpacity(), 254);  // exact: games use 250..254 as a flag
    EXPECT_EQ(node->getColor(), (Color3B{200, 100, 0}));

    node->runAction(Sequence::create(FadeOut::create(0.2f), ScaleTo::create(0.2f, 3), FadeIn::create(0.2f)));
    // The fade-out took 0.2 s and the scaling is half done, so the opacity must rest at 0 until
    // the fade-in has its turn.
    frame(0.3f);
    EXPECT_EQ(node->getOpacity(), 0);
    frame(0.3f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    // One factor sets both axes, although they came from different scales, 1 and 8.
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
}

TEST_F(Looks, OvershootingEaseKeepsOpacityInRange) {
    node->setOpacity(10);
    node->runAction(EaseBackIn::create(FadeTo::create(1, 200)));
    frame(0.2f);  // back-in dips below the start here
    EXPECT_LT(node->getOpacity(), 10);
    node->setOpacity(0);
    node->runAction(EaseBackOut::create(FadeTo::create(1, 255)));
    frame(0.7f);  // and back-out overshoots the end
    // Progress is about 1.08 here, which asks for 275. It has to be held at 255; cut to eight bits
    // it would come out as 19.
    EXPECT_EQ(node->getOpacity(), 255);
}

namespace {

// Records the eased progress handed to it.
class ProgressProbe : public ActionInterval {
public:
    static ProgressProbe* create() { return makeAutoreleased<ProgressProbe>(); }
    bool init() { return initWithDuration(1); }
    void update(float t) override { seen = t; }
    // Far from the 0 wanted at the start, so an easing that never passes its progress on fails the
    // first check.
    float seen = -100;
};

}  // namespace

// Calls update() on the easing directly, with no node and no frames, so the values are those of
// the curve alone.
TEST(Easing, CurvesAtStartMiddleAndEnd) {
    using Make = ActionEase* (*)(ActionInterval*);
    struct Case {
        const char* name;
        // A plain function pointer. The lambdas capture nothing and spell out their return type,
        // because the conversion needs exactly ActionEase*.
        Make make;
        float at0, atHalf, at1;
    };
    // The middle values follow from the formulas: in with rate r is 0.5 to the power r, out is 0.5
    // to the power 1 / r, so out 3 gives 0.7937. A bounce or back curve and its opposite mirror
    // each other: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {"in 2", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 2); }, 0, 0.25f, 1},
        {"in 0.5", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 0.5f); }, 0, 0.70710678f, 1},
        {"out 2", [](ActionInterval* a) -> ActionEase* { return EaseOut::create(a, 2); }, 0, 0.70710678f, 1},
        {"out 3", [](ActionInterval* a) -> ActionEase* { return EaseOut::create(a, 3); }, 0, 0.79370053f, 1},
        {"in-out 3", [](ActionInterval* a) -> ActionEase* { return EaseInOut::create(a, 3); }, 0, 0.5f, 1},
        {"back in", [](ActionInterval* a) -> ActionEase* { return EaseBackIn::create(a); }, 0, -0.0876975f, 1},
        {"back out", [](ActionInterval* a) -> ActionEase* { return EaseBackOut::create(a); }, 0, 1.0876975f, 1},
        {"back in-out", [](ActionInterval* a) -> ActionEase* { return EaseBackInOut::create(a); }, 0, 0.5f, 1},
        {"elastic in-out", [](ActionInterval* a) -> ActionEase* { return EaseElasticInOut::create(a); }, 0, 0.5f, 1},
        {"bounce in", [](ActionInterval* a) -> ActionEase* { return EaseBounceIn::create(a); }, 0, 0.234375f, 1},
        {"bounce out", [](ActionInterval* a) -> ActionEase* { return EaseBounceOut::create(a); }, 0, 0.765625f, 1},
        {"bounce in-out", [](ActionInterval* a) -> ActionEase* { return EaseBounceInOut::create(a); }, 0, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* probe = ProgressProbe::create();
        ActionEase* eased = c.make(probe);
        ASSERT_NE(eased, nullptr);
        EXPECT_FLOAT_EQ(eased->getDuration(), 1);
        eased->update(0);
        EXPECT_NEAR(probe->seen, c.at0, 1e-5f);
        eased->update(0.5f);
        EXPECT_NEAR(probe->seen, c.atHalf, 1e-5f);
        eased->update(1);
        EXPECT_EQ(probe->seen, c.at1);  // exact: end positions are compared by scenes
    }
    // No fixture is in use here, so the autoreleased probes and easings are dropped by hand, after
    // the last use of their pointers.
    AutoreleasePool::instance().drain();
}

TEST(Easing, CurvesBetweenTheTablePoints) {
    // Points off the middle, where halves of in-out curves could be swapped unnoticed.
    EXPECT_NEAR(ease::inOut(0.25f, 2), 0.125f, 1e-6f);
    // The second half mirrors the first: 1 - 0.125.
    EXPECT_NEAR(ease::inOut(0.75f, 2), 0.875f, 1e-6f);
    // The first half of the curve works on doubled time, 0.5, whose square is the leading 0.25.
    // The result is about -0.0997, a dip below the start.
    EXPECT_NEAR(ease::backInOut(0.25f), (0.25f * ((2.5949095f + 1) * 0.5f - 2.5949095f)) / 2, 1e-6f);
    // 0.2 lies before 1 / 2.75, so it is still on the first arc, a plain parabola: 0.3025.
    EXPECT_NEAR(ease::bounceOut(0.2f), 7.5625f * 0.04f, 1e-6f);
    // Elastic in-out, period 0.3: a small swing below 0 early, above 1 late, symmetric about the middle.
    float early = ease::elasticInOut(0.4f, 0.3f);
    EXPECT_NEAR(early + ease::elasticInOut(0.6f, 0.3f), 1, 1e-5f);
    // 0.4 doubled and moved down by 1 is -0.2, and 0.075 is a quarter of the period. The sine
    // comes to 0.5, so the value is -0.5 * 0.25 * 0.5 = -0.0625.
    EXPECT_NEAR(early, -0.5f * std::pow(2.0f, -2) * std::sin((-0.2f - 0.075f) * 2 * kPi / 0.3f), 1e-5f);
}

using Eased = ActionFixture;

TEST_F(Eased, EasedProgressSetsTheValue) {
    node->runAction(EaseIn::create(MoveTo::create(1, {100, 0}), 2));
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(Eased, EasingASequenceMovesItsTimeOn) {
    int calls = 0;
    node->runAction(EaseOut::create(
        Sequence::create(MoveBy::create(1, {100, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(1, {0, 100})),
        2));
    frame(0.5f);  // eased: sqrt(0.25) = 0.5 of 2 s, the end of the first move
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    // The callback sits right on the boundary that the eased time has reached, so it has run
    // already. The rest of the sequence must not run it again.
    EXPECT_EQ(calls, 1);
    frame(1.5f);
    expectNear(node->getPosition(), {100, 100});
    EXPECT_EQ(calls, 1);
}

class FrameAnimation : public ActionFixture {
protected:
    void SetUp() override {
        // The base goes first because scene is used below. The asset root is set before any test
        // asks for a picture by its relative name.
        ActionFixture::SetUp();
        Assets::setRoot(CARE_TEST_DATA);
        sprite = Sprite::create();
        scene->addChild(sprite);
    }
    // The file name of the picture on show, or an empty string while there is none.
    std::string shown() const { return sprite->describeContent(); }
    Sprite* sprite = nullptr;
};

// Three frames of 0.1 s, twice, make 0.6 s. A step that lands on a boundary shows the frame that
// begins there, so 0.1 s gives frame_2 and 0.3 s gives frame_1 of the second loop. At 0.6 s no
// third loop begins: frame_3 stays, and the seventh step finds nothing left to change.
TEST_F(FrameAnimation, ShowsEachFrameForItsDelayLoopsAndKeepsTheLast) {
    auto* anim = Animation::create({"anim/frame_1.png", "anim/frame_2.png", "anim/frame_3.png"}, 0.1f, 2);
    auto* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        frame(0.1f);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"anim/frame_2.png", "anim/frame_3.png", "anim/frame_1.png",
                                             "anim/frame_2.png", "anim/frame_3.png", "anim/frame_3.png",
                                             "anim/frame_3.png"}));
    // The node's size follows the picture it shows.
    EXPECT_EQ(sprite->getContentSize(), Size(3, 3));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameAnimation, FirstFrameShowsOnTheFirstStepAndRepeatsForever) {
    auto* anim = Animation::create({"anim/frame_1.png", "anim/frame_2.png"}, 0.25f);
    sprite->runAction(RepeatForever::create(Animate::create(anim)));
    EXPECT_EQ(shown(), "");
    // The extra 0.01 s keeps the later checks, at 0.26 s and 0.51 s, just past the frame changes
    // instead of on them.
    frame(0.01f);
    EXPECT_EQ(shown(), "anim/frame_1.png");
    frame(0.25f);
    EXPECT_EQ(shown(), "anim/frame_2.png");
    frame(0.25f);  // 0.51 s: the second round's first frame
    EXPECT_EQ(shown(), "anim/frame_1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(1, 1));
}

TEST_F(FrameAnimation, OnANodeThatIsNoSpriteItOnlyTakesItsTime) {
    auto* anim = Animation::create({"anim/frame_1.png"}, 0.1f);
    node->runAction(Animate::create(anim));
    // No frame has run yet, so the message comes from starting the action, not from stepping it.
    EXPECT_TRUE(runner.logContains("not a sprite"));
    frame(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
