// Sprites: image size as content size, texture swaps, missing images, boxes, flipping, sub-rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "NodesFixture.h"
#include "engine/core/DrawList.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

class SpriteTest : public NodesFixture {};

TEST_F(SpriteTest, TextureSwapTakesTheNewImageSizeAroundTheSameAnchor) {
    Sprite* s = Sprite::create("images/red_40x20.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    expectRect(s->getBoundingBox(), 80, 90, 40, 20);

    s->setTexture("images/blue_10x30.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 30));
    EXPECT_EQ(s->getPosition(), Vec2(100, 100));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    expectRect(s->getBoundingBox(), 95, 85, 10, 30);
    EXPECT_EQ(s->describeContent(), "images/blue_10x30.png");
    EXPECT_STREQ(s->className(), "Sprite");
}

TEST_F(SpriteTest, ImagesAreDecodedOnceAndSharedAsStraightRgba) {
    Sprite* a = Sprite::create("images/red_40x20.png");
    Sprite* b = Sprite::create("images/red_40x20.png");
    ASSERT_NE(a->getTexture(), nullptr);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(TextureCache::instance().size(), 1u);

    const Texture* t = a->getTexture();
    ASSERT_EQ(t->pixels().size(), 40u * 20u * 4u);
    EXPECT_EQ(t->pixels()[0], 255);  // R
    EXPECT_EQ(t->pixels()[1], 0);    // G
    EXPECT_EQ(t->pixels()[2], 0);    // B
    EXPECT_EQ(t->pixels()[3], 255);  // A
    // The stencil image: opaque left half, alpha 64 in the middle, clear on the right.
    const Texture* st = TextureCache::instance().get("images/stencil_20x10.png");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->alphaAt(0, 0), 255);
    EXPECT_EQ(st->alphaAt(12, 9), 64);
    EXPECT_EQ(st->alphaAt(19, 5), 0);
    EXPECT_EQ(st->alphaAt(20, 0), 0);  // outside
    EXPECT_EQ(st->alphaAt(-1, 0), 0);
}

TEST_F(SpriteTest, TexturesOutliveTheCacheWhileASpriteHoldsThem) {
    RefPtr<Sprite> s(Sprite::create("images/red_40x20.png"));
    TextureCache::instance().clear();
    ASSERT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getTexture()->width(), 40);
}

TEST_F(SpriteTest, MissingOrBrokenImageLeavesAnEmptySpriteAndOneLogLine) {
    const char* bad[] = {"images/missing.png", "images/broken.png", "../images/red_40x20.png"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        runner.clearLog();
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_EQ(runner.logLines().size(), 1u);
        EXPECT_EQ(logCount(std::string("engine: ") + "cannot load image \"" + name + "\""), 1u);
        DrawList list;
        s->draw(list, Affine::identity());
        EXPECT_TRUE(list.commands().empty());
    }
    // Swapping a good image for a missing one empties the sprite too.
    Sprite* s = Sprite::create("images/red_40x20.png");
    s->setTexture("images/missing.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getTexture(), nullptr);
}

TEST_F(SpriteTest, SpriteWithoutImageIsZeroSizedAndDrawsNothing) {
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->describeContent(), "");
    DrawList list;
    s->draw(list, Affine::identity());
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(runner.logLines().empty());
}

TEST_F(SpriteTest, BoundingBoxOfRotatedAndScaledSprites) {
    struct Case {
        float sx, sy, rotation;
        Rect box;
    } cases[] = {
        {1, 1, 0, {180, 190, 40, 20}},
        {2, 2, 90, {180, 160, 40, 80}},  // scaled to 80 x 40, then turned on its side
        {2, 1, 90, {190, 160, 20, 80}},
        {1, 1, 180, {180, 190, 40, 20}},
        {0.5f, 0.5f, 0, {190, 195, 20, 10}},
    };
    Sprite* s = Sprite::create("images/red_40x20.png");
    s->setPosition(200, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " @" << c.rotation);
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rotation);
        expectRect(s->getBoundingBox(), c.box.minX(), c.box.minY(), c.box.size.width, c.box.size.height);
    }
    // 45 degrees: the box grows to hold the turned corners.
    s->setScale(1);
    s->setRotation(45);
    float half = (40 + 20) * 0.5f * std::sqrt(0.5f);
    expectRect(s->getBoundingBox(), 200 - half, 200 - half, 2 * half, 2 * half);
}

TEST_F(SpriteTest, FlipMirrorsTheDrawingNotTheBox) {
    Sprite* s = Sprite::create("images/stencil_20x10.png");
    s->setPosition(50, 50);
    Rect before = s->getBoundingBox();
    EXPECT_EQ(s->alphaAtNodePoint({2, 5}), 255);
    EXPECT_EQ(s->alphaAtNodePoint({18, 5}), 0);

    s->setFlippedX(true);
    EXPECT_EQ(s->getBoundingBox(), before);
    EXPECT_EQ(s->alphaAtNodePoint({2, 5}), 0);
    EXPECT_EQ(s->alphaAtNodePoint({18, 5}), 255);

    DrawList list;
    s->draw(list, s->getNodeToParentTransform());
    ASSERT_EQ(list.vertices().size(), 4u);
    const auto& v = list.vertices();
    // Mirrored texture coordinates: the bottom-left corner shows the right end of what is drawn. The
    // image's clear right part (x 15..19) is left out but for one texel, so the quad starts at
    // 40 + 4 and its left end shows u = 16 / 20.
    EXPECT_FLOAT_EQ(v[0].pos.x, 44);
    EXPECT_EQ(v[0].pos.y, 45);
    EXPECT_EQ(v[3].pos, Vec2(60, 55));
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.8f);
    EXPECT_EQ(v[0].uv.y, 1);
    EXPECT_EQ(v[1].uv, Vec2(0, 1));
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.8f);
    EXPECT_EQ(v[2].uv.y, 0);
}

TEST_F(SpriteTest, TextureRectShowsPartOfTheImage) {
    Sprite* s = Sprite::create("images/stencil_20x10.png");
    s->setTextureRect(Rect(10, 0, 10, 10));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    expectRect(s->getUvRect(), 0.5f, 0, 0.5f, 1);
    EXPECT_EQ(s->alphaAtNodePoint({1, 5}), 64);  // image column 11
    EXPECT_EQ(s->alphaAtNodePoint({9, 0}), 0);   // column 19, bottom row

    // A rectangle reaching past the image is cut to it.
    s->setTextureRect(Rect(15, -5, 50, 50));
    EXPECT_EQ(s->getContentSize(), Size(5, 10));
}

TEST_F(SpriteTest, DrawAddsOneQuadWithColourTimesOpacity) {
    Sprite* s = Sprite::create("images/red_40x20.png");
    s->setPosition(100, 100);
    s->setColor({255, 0, 51});
    s->setOpacity(102);
    s->setGlobalZOrder(3);
    DrawList list;
    s->draw(list, s->getNodeToParentTransform());
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Quads);
    EXPECT_EQ(c.texture, s->getTexture());
    EXPECT_EQ(c.globalZ, 3);
    EXPECT_EQ(c.vertexCount, 4u);
    const QuadVertex& bl = list.vertices()[0];
    EXPECT_EQ(bl.pos, Vec2(80, 90));
    EXPECT_EQ(bl.uv, Vec2(0, 1));
    EXPECT_EQ(bl.r, 255);
    EXPECT_EQ(bl.g, 0);
    EXPECT_EQ(bl.b, 51);
    EXPECT_EQ(bl.a, 102);
    EXPECT_EQ(list.vertices()[3].pos, Vec2(120, 110));
}

// Images decoded ahead on other threads come out as a plain load gives them, and every failure is
// still reported once, when the image is asked for.
TEST_F(SpriteTest, ImagesDecodedAheadMatchPlainLoadsAndReportFailuresWhenAskedFor) {
    auto& cache = TextureCache::instance();
    const std::vector<std::string> names = {"images/red_40x20.png", "images/stencil_20x10.png", "images/broken.png",
                                            "images/missing.png", "images/huge_16500x4000.png"};
    std::vector<std::vector<uint8_t>> plain;
    std::vector<Rect> plainBounds;
    for (const auto& n : names) {
        Texture* t = cache.get(n);
        plain.push_back(t ? t->pixels() : std::vector<uint8_t>{});
        plainBounds.push_back(t ? t->opaqueBounds() : Rect());
    }
    std::vector<std::string> plainLog = runner.logLines();
    ASSERT_EQ(plainLog.size(), 3u);  // broken, missing, huge

    cache.clear();
    runner.clearLog();
    cache.prefetch(names);
    cache.prefetch(names);  // asked twice: decoded once
    EXPECT_TRUE(runner.logLines().empty()) << "nothing is said before the images are asked for";
    EXPECT_EQ(cache.size(), 0u);
    for (size_t i = 0; i < names.size(); ++i) {
        Texture* t = cache.get(names[i]);
        EXPECT_EQ(t ? t->pixels() : std::vector<uint8_t>{}, plain[i]) << names[i];
        EXPECT_EQ(t ? t->opaqueBounds() : Rect(), plainBounds[i]) << names[i];
        EXPECT_EQ(cache.get(names[i]), t) << names[i];  // and kept
    }
    EXPECT_EQ(runner.logLines(), plainLog);
    EXPECT_EQ(cache.prefetchedCount(), 0u);

    // Decoded ahead before a renderer lowered the limits: refused when asked for, as a plain load is.
    cache.clear();
    runner.clearLog();
    cache.prefetch({names[0]});
    cache.setLimits({30, uint64_t(4096) * 4096});
    EXPECT_EQ(cache.get(names[0]), nullptr);
    EXPECT_EQ(runner.logLines().size(), 1u);
    cache.setLimits({});

    // Dropped while still being decoded: nothing is lost or left behind.
    cache.clear();
    cache.prefetch(names);
    cache.clear();
    EXPECT_EQ(cache.prefetchedCount(), 0u);
    ASSERT_NE(cache.get(names[0]), nullptr);
    EXPECT_EQ(cache.get(names[0])->pixels(), plain[0]);
}

// A veil that starts a layer marks where it begins in the drawing, but only while it shows.
TEST_F(SpriteTest, AVeilMarksTheLayerOverTheSceneOnlyWhileItShows) {
    auto tex = Texture::adopt("veil", 2, 2, std::vector<uint8_t>(16, 255));
    Node* root = Node::create();
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::create();
        s->setTexture(tex.get());
        s->setPosition({float(10 + 50 * i), 10});
        root->addChild(s);
    }
    Node* veil = root->getChildren()[1];
    veil->setStartsLayer(true);
    struct Case {
        const char* name;
        uint8_t opacity;
        bool visible;
        size_t want;
    };
    const Case cases[] = {
        {"shown", 128, true, 1},
        {"clear", 0, true, DrawList::kNoLayer},
        {"hidden", 255, false, DrawList::kNoLayer},
    };
    for (const Case& c : cases) {
        veil->setOpacity(c.opacity);
        veil->setVisible(c.visible);
        DrawList list;
        root->visit(list, Affine::identity());
        EXPECT_EQ(list.layerStart(), c.want) << c.name;
    }
}
