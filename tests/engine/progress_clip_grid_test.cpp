// Progress bars and their actions, clipping masks (CPU query and draw order), the grid waves effect.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NodesFixture.h"
#include "engine/actions/Actions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Waves.h"
#include "engine/core/DrawList.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/GridNode.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

using Kind = DrawCommand::Kind;

namespace {
// Keeps just the command kinds, in list order, so a test can compare how commands nest without
// naming textures or vertices.
std::vector<Kind> kinds(const DrawList& list) {
    std::vector<Kind> out;
    for (const auto& c : list.commands()) out.push_back(c.kind);
    return out;
}
}  // namespace

// --- progress bars ---

class ProgressTest : public NodesFixture {
protected:
    // The image is 40 x 20 and the anchor is its middle, so at (100, 100) the bar's lower-left
    // corner lies at (80, 90). The vertex checks count on these numbers.
    ProgressBar* bar(Vec2 midpoint, Vec2 rate, float percent) {
        ProgressBar* b = ProgressBar::create(Sprite::create("images/red_40x20.png"));
        b->setMidpoint(midpoint);
        b->setBarChangeRate(rate);
        b->setPercentage(percent);
        b->setPosition(100, 100);
        return b;
    }
};

TEST_F(ProgressTest, VerticalBarAtHalfShowsTheBottomHalf) {
    // A rate of {0, 1} lets only the height follow the percentage, and midpoint y 0 makes it grow
    // from the bottom: 50 % of 20 is 10, with the full width of 40. The midpoint's x plays no part
    // while the x rate is 0.
    ProgressBar* b = bar({1, 0}, {0, 1}, 50);
    EXPECT_STREQ(b->className(), "ProgressTimer");
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    expectRect(b->visibleRect(), 0, 0, 40, 10);

    // The bar is in no scene here, so its own transform is passed by hand to get positions in
    // world units.
    DrawList list;
    b->draw(list, b->getNodeToParentTransform());
    ASSERT_EQ(list.vertices().size(), 4u);
    const auto& v = list.vertices();
    // 100 - 40/2 = 80 and 100 - 20/2 = 90; the shown height of 10 then puts the top edge at y 100.
    EXPECT_EQ(v[0].pos, Vec2(80, 90));    // bottom left of the bar
    EXPECT_EQ(v[3].pos, Vec2(120, 100));  // top right: half way up
    // The bottom rows of the image (v grows downwards).
    EXPECT_EQ(v[0].uv, Vec2(0, 1));
    // The image is cut, not squeezed: half the height takes v only from 1 up to 0.5, while u still
    // reaches 1.
    EXPECT_EQ(v[3].uv, Vec2(1, 0.5f));
}

TEST_F(ProgressTest, HorizontalBarGrowsFromTheLeftEdge) {
    struct Case {
        float percent;
        // The width is 40 times the percentage, so 25 % shows 10. The last two cases lie outside
        // 0..100 and must be clamped when they are set.
        float shownWidth;
    } cases[] = {{0, 0}, {25, 10}, {50, 20}, {100, 40}, {-10, 0}, {150, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        ProgressBar* b = bar({0, 1}, {1, 0}, c.percent);
        EXPECT_EQ(b->getPercentage(), std::clamp(c.percent, 0.0f, 100.0f));
        expectRect(b->visibleRect(), 0, 0, c.shownWidth, 20);
    }
    // Comparisons with NaN are false, so a bare clamp would let it through. The setter has to turn
    // it into 0 itself, or the bar's vertices would become NaN too.
    ProgressBar* b = bar({0, 1}, {1, 0}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(b->getPercentage(), 0);
    DrawList list;
    b->draw(list, Affine::identity());
    EXPECT_TRUE(list.commands().empty());  // nothing shown at 0 %

    // The same list can be used again because the empty bar added nothing to it. Vertex 1 is the
    // lower-right corner: a quarter of the width gives u 0.25, and the bottom row has v 1.
    b->setPercentage(25);
    b->draw(list, Affine::identity());
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[1].uv, Vec2(0.25f, 1));
}

TEST_F(ProgressTest, PercentageStepsAddUpExactly) {
    // Scenes add to the percentage step by step and compare it with a whole number.
    ProgressBar* b = bar({1, 0}, {0, 1}, 0);
    // Whole numbers this small are exact in a float, so the equality holds as long as the setter
    // stores what it was given. Keeping it as a fraction of 1 and scaling back could break it.
    for (int i = 1; i <= 99; ++i) {
        b->setPercentage(b->getPercentage() + 1);
        ASSERT_EQ(b->getPercentage(), static_cast<float>(i));
    }
}

TEST_F(ProgressTest, ProgressActionsMoveThePercentage) {
    ProgressBar* b = bar({1, 0}, {0, 1}, 100);
    scene->addChild(b);
    // The runner makes 60 frames a second, so 30 frames are half of this one-second action and the
    // bar stands half way from 100 to 0.
    b->runAction(ProgressFromTo::create(1, 100, 0));
    EXPECT_EQ(b->getPercentage(), 100);
    runner.frames(30);
    EXPECT_NEAR(b->getPercentage(), 50, 0.01);
    runner.frames(30);
    // Checked exactly, unlike the half-way value: the last step must land on the target with no
    // rounding left over.
    EXPECT_EQ(b->getPercentage(), 0);

    // Half way from 20 to 80 is 50. An action that took its start from the 0 left by the one
    // before would give 40.
    b->setPercentage(20);
    b->runAction(ProgressTo::create(0.5f, 80));  // from wherever it stands
    runner.frames(15);
    EXPECT_NEAR(b->getPercentage(), 50, 0.01);
    runner.frames(15);
    EXPECT_EQ(b->getPercentage(), 80);

    // On a node that is no progress bar it changes nothing.
    Node* plain = Node::create();
    // The action needs a running node to advance. Ten frames outlast its 0.1 s, so it must also
    // end and be removed on a node it cannot change.
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.1f, 80));
    runner.frames(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// --- clipping ---

class ClipTest : public NodesFixture {
protected:
    // A clipping node at (100, 100) whose stencil is a plain node holding the stencil image at its
    // origin: world x 90..100 opaque, 100..105 alpha 64, 105..110 clear; y 95..105.
    ClippingNode* clip(float threshold, bool inverted) {
        stencilHolder = Node::create();
        stencilSprite = Sprite::create("images/stencil_20x10.png");
        stencilHolder->addChild(stencilSprite);
        ClippingNode* c = ClippingNode::create(stencilHolder);
        c->setAlphaThreshold(threshold);
        c->setInverted(inverted);
        // Only the clipping node is placed. The stencil image covers -10..10 by -5..5 around its
        // own origin, and this position carries it to the world area given above.
        c->setPosition(100, 100);
        return c;
    }
    // Both point at what the latest clip() call made, so a test that builds two clipping nodes has
    // to finish with the first stencil before it asks for the second.
    Node* stencilHolder = nullptr;
    Sprite* stencilSprite = nullptr;
};

TEST_F(ClipTest, ShowsAtFollowsStencilAlphaThresholdAndInversion) {
    // Alpha 64 is about 0.25 of full, so it fails a threshold of 0.5 and passes 0.05. At 1.0 alpha
    // is not looked at: the clear part counts as well, and only points outside the image, such as
    // x 111 or y 106, miss. Inversion turns each answer round, also far outside the image.
    struct Case {
        float threshold;
        bool inverted;
        Vec2 point;
        bool shows;
    } cases[] = {
        {0.5f, false, {95, 100}, true},    {0.5f, false, {102, 100}, false}, {0.5f, false, {107, 100}, false},
        {0.5f, false, {200, 200}, false},  {0.05f, false, {102, 100}, true}, {0.05f, false, {107, 100}, false},
        {1.0f, false, {107, 100}, true},   {1.0f, false, {111, 100}, false}, {1.0f, false, {100, 106}, false},
        {0.5f, true, {95, 100}, false},    {0.5f, true, {107, 100}, true},   {0.5f, true, {200, 200}, true},
        {0.05f, true, {102, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.threshold << " inv=" << c.inverted << " at " << c.point.x
                                        << "," << c.point.y);
        EXPECT_EQ(clip(c.threshold, c.inverted)->showsAt(c.point), c.shows);
    }
}

TEST_F(ClipTest, StencilFollowsTheClippingNodesTransform) {
    ClippingNode* c = clip(0.5f, false);
    // At scale 1 the image starts at x 90, so a query that ignored the scale would miss the point
    // at 85.
    c->setScale(2);  // the opaque part now spans world x 80..100
    EXPECT_TRUE(c->showsAt({85, 100}));
    // The box stays the same and only the pixels are mirrored: x 80..90 is now clear and 100..120
    // opaque. The lookup has to mirror its pixel column as the drawing does.
    stencilSprite->setFlippedX(true);  // opaque part on the right now
    EXPECT_FALSE(c->showsAt({85, 100}));
    EXPECT_TRUE(c->showsAt({115, 100}));
}

TEST_F(ClipTest, HiddenOrEmptyStencilCountsNowhere) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        // With threshold 1 the point (95, 100) would count if the stencil were visible, so hiding
        // it is the only reason for a miss.
        ClippingNode* c = clip(1.0f, inverted);
        stencilHolder->setVisible(false);
        EXPECT_EQ(c->showsAt({95, 100}), inverted);
        EXPECT_EQ(c->showsAt({500, 500}), inverted);

        // A stencil that draws nothing and no stencil at all give the same empty mask: nothing
        // shows, or everything when inverted.
        ClippingNode* empty = ClippingNode::create(Node::create());
        empty->setInverted(inverted);
        EXPECT_EQ(empty->showsAt({0, 0}), inverted);
        ClippingNode* none = ClippingNode::create();
        none->setInverted(inverted);
        EXPECT_EQ(none->showsAt({0, 0}), inverted);
    }
}

TEST_F(ClipTest, NestedClippingNodesCombineTheirMasks) {
    // Outer: only inside the stencil image's drawn area (world 90..110). Inner, inverted: not where the
    // opaque part lies (90..100). Together: 100..110.
    ClippingNode* outer = clip(1.0f, false);
    outer->setPosition(0, 0);
    stencilSprite->setPosition(100, 100);
    // This call moves stencilSprite on to a new sprite, which is why the outer stencil was placed
    // first. The inner node's -100 and its sprite's 200 add up to world 100, the same spot as the
    // outer one.
    ClippingNode* inner = clip(0.5f, true);
    inner->setPosition(-100, -100);
    stencilSprite->setPosition(200, 200);  // inner's stencil lands on the same world spot
    outer->addChild(inner);
    EXPECT_FALSE(inner->showsAt({95, 100}));
    EXPECT_TRUE(inner->showsAt({107, 100}));
    EXPECT_FALSE(inner->showsAt({300, 300}));  // inner alone would show here; outer does not
}

TEST_F(ClipTest, StencilRunsWithTheClippingNodeAndIsDrawnIntoTheMaskFirst) {
    ClippingNode* c = clip(0.5f, true);
    Sprite* child = Sprite::create("images/red_40x20.png");
    c->addChild(child);
    // The action waits: the stencil is not running until its clipping node enters the scene.
    stencilHolder->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_FALSE(stencilHolder->isRunning());
    scene->addChild(c);
    EXPECT_TRUE(stencilHolder->isRunning());
    EXPECT_EQ(stencilHolder->getParent(), nullptr);  // held, not a child
    // Sixty frames complete the one-second move, which shows that a stencil with no parent still
    // gets its actions run.
    runner.frames(60);
    EXPECT_NEAR(stencilHolder->getPositionX(), 10, 1e-3);

    DrawList list;
    scene->visit(list, Affine::identity());
    list.sort();
    // The quads before ClipContent are the stencil going into the mask, those after it the child
    // being masked. Sorting must not carry either across these marks.
    EXPECT_EQ(kinds(list), (std::vector<Kind>{Kind::ClipBegin, Kind::Quads, Kind::ClipContent, Kind::Quads, Kind::ClipEnd}));
    EXPECT_TRUE(list.commands()[0].inverted);
    EXPECT_EQ(list.commands()[0].alphaThreshold, 0.5f);
    EXPECT_EQ(list.commands()[1].texture, stencilSprite->getTexture());
    // The stencil is drawn under the clipping node's transform: its sprite is centred on (110, 100).
    const QuadVertex* v = &list.vertices()[list.commands()[1].firstVertex];
    // Vertices 0 and 3 are opposite corners, so their average is the centre: the node's 100 plus
    // the 10 moved.
    EXPECT_EQ((v[0].pos + v[3].pos) * 0.5f, Vec2(110, 100));

    // Removal may free the clipping node and the stencil it holds; this reference keeps the
    // stencil alive for the check.
    RefPtr<Node> keep(stencilHolder);
    c->removeFromParent();
    EXPECT_FALSE(stencilHolder->isRunning());
}

// --- grid waves ---

TEST(GridWaves, VertexDisplacementFollowsTheFormula) {
    // The vertical wave shifts x by an amount taken from y, the horizontal one shifts y by an
    // amount taken from x.
    struct Case {
        bool horizontal, vertical;
        Vec2 expected;
    };
    const float t = 0.25f, w = 5, a = 5;
    const Vec2 v(100, 200);
    // Here the phase is 2.5 pi. With both waves x becomes about 97.92, and y about 202.79 from
    // that moved x; the unmoved 100 would give 202.70, far outside the tolerance.
    float phase = t * kPi * w * 2;
    Case cases[] = {
        {false, false, v},
        {false, true, {100 + std::sin(phase + 200 * 0.01f) * a, 200}},
        {true, false, {100, 200 + std::sin(phase + 100 * 0.01f) * a}},
        // Both: y follows the x that the vertical wave has already moved.
        {true, true, {100 + std::sin(phase + 2.0f) * a, 200 + std::sin(phase + (100 + std::sin(phase + 2.0f) * a) * 0.01f) * a}},
    };
    for (const auto& c : cases) {
        GridEffect e;
        e.timeSeconds = t;
        e.waves = w;
        e.amplitude = a;
        e.horizontal = c.horizontal;
        e.vertical = c.vertical;
        Vec2 got = wavesDisplace(v, e);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4);
    }
}

class GridTest : public NodesFixture {};

TEST_F(GridTest, WavesActionSetsTheEffectWithoutChangingBoxes) {
    GridNode* grid = GridNode::create();
    EXPECT_STREQ(grid->className(), "NodeGrid");
    Sprite* water = Sprite::create("images/red_40x20.png");
    water->setPosition(300, 200);
    grid->addChild(water);
    scene->addChild(grid);
    Rect waterBox = water->getBoundingBox();
    Size gridSize = grid->getContentSize();

    // The effect must be on as soon as the action starts, before any frame has run.
    grid->runAction(RepeatForever::create(Waves::create(5, Size(15, 10), 5, 5, true, false)));
    EXPECT_TRUE(grid->hasEffect());
    runner.frames(30);
    const GridEffect& e = grid->getEffect();
    EXPECT_EQ(e.gridX, 15);
    EXPECT_EQ(e.gridY, 10);
    EXPECT_NEAR(e.timeSeconds, 0.5f, 1e-4);
    EXPECT_TRUE(e.horizontal);
    EXPECT_FALSE(e.vertical);

    // The grid spans the design window: 15 x 10 cells of 768 x 1024.
    EXPECT_EQ(grid->gridVertex(15, 10), Vec2(768, 1024));
    // A cell is 768/15 = 51.2 wide and 1024/10 = 102.4 high, so five of each give (256, 512).
    EXPECT_EQ(grid->gridVertex(5, 5), Vec2(256, 512));
    Vec2 moved = grid->displacedVertex(5, 5);
    EXPECT_EQ(moved.x, 256);  // horizontal only: y moves
    // The phase is 5 pi and x adds 2.56, which takes y down to about 509.25.
    EXPECT_NEAR(moved.y, 512 + std::sin(0.5f * kPi * 5 * 2 + 256 * 0.01f) * 5, 1e-3);

    EXPECT_EQ(water->getBoundingBox(), waterBox);
    EXPECT_EQ(grid->getContentSize(), gridSize);

    DrawList list;
    scene->visit(list, Affine::identity());
    EXPECT_EQ(kinds(list), (std::vector<Kind>{Kind::GridBegin, Kind::Quads, Kind::GridEnd}));
    // The command carries the wave's values along with the list, and they must match the effect on
    // the node.
    const DrawCommand& begin = list.commands()[0];
    EXPECT_EQ(begin.gridX, 15);
    EXPECT_NEAR(begin.time, 0.5f, 1e-4);
    EXPECT_EQ(begin.amplitude, 5);
    EXPECT_EQ(begin.waves, 5);
    EXPECT_EQ(begin.gridRect, Rect(0, 0, 768, 1024));

    // 300 frames are one full run of 5 s. Without the restart the time would not be back at 0.5.
    runner.frames(300);  // 5 s later the repeat has started over
    EXPECT_NEAR(grid->getEffect().timeSeconds, 0.5f, 1e-3);
}
