// Level 4's numbers against its art: the bubbles, hints, spray and toys land on the parts of the
// baby, the shower and the tub that the child sees there.
#include "game/Art_Parts.h"
#include "game/bath/BathFixture.h"
#include "engine/nodes/ParticleSystem.h"

using namespace eng;

// Compares positions read from the running bath level with the named parts that the art table
// gives for the same images. SetUp leaves a freshly opened level; a test then plays on to the
// stage it needs, reads node positions in world coordinates and hands them to OnPart or Apart.
class BathArtTest : public BathFixture {
protected:
    void SetUp() override {
        BathFixture::SetUp();
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(Art_Parts::Get().problems().empty()) << Art_Parts::Get().problems().front();
        // A fatal failure inside OpenLevel only leaves OpenLevel; this wrapper stops SetUp too, so
        // no test body runs on a null level.
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
    }
    // A bubble's box at its resting scale.
    static Rect BoxAt(const Sprite* s) {
        // At(s) is taken as the middle and the size ignores the current scale: a 40 by 40 picture
        // at (100, 200) gives a box from (80, 180) to (120, 220).
        Vec2 c = At(s);
        Size z = s->getContentSize();
        return {c.x - z.width / 2, c.y - z.height / 2, z.width, z.height};
    }
};

TEST_F(BathArtTest, BodyBubblesLieOnTheBodyClearOfTheFaceAndShampooBubblesOnTheHead) {
    const Rect eyes = PartOf(level_->Face, "eyes");
    const Rect mouth = PartOf(level_->Lips, "mouth");
    // With 48 soap bubbles this checks numbers 13 to 47; the first 13 are not held to the torso.
    for (int k = 13; k < Bath_View::kSoapBubbles; ++k) {
        const Sprite* b = level_->Soap_Bubble[k];
        EXPECT_TRUE(OnPart("soap bubble " + std::to_string(k), At(b), level_->Body, "torso"));
        // The torso check uses only the bubble's middle, but here the whole box counts, so an edge
        // reaching over an eye fails.
        EXPECT_TRUE(Apart("soap bubble " + std::to_string(k) + " and the eyes", BoxAt(b), eyes));
        EXPECT_TRUE(Apart("soap bubble " + std::to_string(k) + " and the mouth", BoxAt(b), mouth));
    }
    for (int k = 0; k < Bath_View::kShampooBubbles; ++k)
        EXPECT_TRUE(OnPart("shampoo bubble " + std::to_string(k), At(level_->Shampoo_Bubble[k]), level_->Face, "head"));
}

TEST_F(BathArtTest, TheBubbleBathHintPointsAtTheTummy) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("bubbles"));
    // The finger stays down on purpose: the hint on the tummy is read while the bottle is held.
    Down(level_->Thumb[1]->getPosition());
    ASSERT_TRUE(AdvanceUntil([&] { return Hand()->getOpacity() == 255; }, 2.5));
    EXPECT_TRUE(OnPart("the hand's fingertip", At(Hand()), level_->Body, "tummy"));
}

TEST_F(BathArtTest, TheShowerSpraysFromItsHeadOverTheStripThatRinses) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("head shower"));
    Down(level_->Thumb[4]->getPosition());
    ASSERT_TRUE(level_->Is_Dragging);
    // The offset puts the rinsing strip, not the finger, over the bubble.
    Slide(At(level_->Shampoo_Bubble[7]) + ShowerOffset());
    runner_->advance(0.6);  // a full particle life
    const ParticleSystem* spray = level_->Shower_Particle;
    const Vec2 emitter = At(spray);
    EXPECT_TRUE(OnPart("the spray's emitter", emitter, level_->Drag_Tool, "head"));
    // The strip the shower rinses with: left of the held image, 20 to 200 below its top.
    const Rect box = worldBoundingBox(level_->Drag_Tool);
    // For a held image with its left edge at 400 and its top at 700, the strip runs from x 370 to
    // 420 and from y 500 to 680, so it reaches 20 points into the image.
    const Rect strip(box.minX() - 30, box.maxY() - 200, 50, 180);
    const Rect screen(0, 0, 768, 1024);
    // Without this an empty spray would pass the three counts below, as zero drops are neither
    // far, nor off the screen, nor too few.
    ASSERT_GT(spray->getParticleCount(), 10u);
    size_t inStrip = 0, far = 0, off = 0;
    for (const auto& p : spray->getParticles()) {
        // Particle positions are brought into world space first, because the strip, the screen and
        // the emitter are given there.
        Vec2 w = spray->convertToWorldSpace(spray->particleNodePosition(p));
        inStrip += strip.containsPoint(w);
        far += w.distance(emitter) > 260;
        off += !screen.containsPoint(w);
    }
    EXPECT_EQ(far, 0u) << "drops more than 260 points from the shower head";
    EXPECT_EQ(off, 0u) << "drops off the screen";
    // Multiplying avoids the rounding of a division: of 11 drops, 4 in the strip pass (12 against
    // 11) and 3 do not (9 against 11).
    EXPECT_GE(inStrip * 3, spray->getParticleCount()) << "a third of the drops fall where the shower rinses " << strip;
}

TEST_F(BathArtTest, TheFirstToyFloatsClearOfTheTapsStream) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("bubbles"));
    EXPECT_TRUE(Apart("toy 1 and the tap's spout", PartOf(level_->Water_Toy[1], "toy"), PartOf(level_->Tap, "spout")));
}
