// Level 5's numbers against its art: the powder and cream spots and the powder's emitter are
// where the held bottle's and tube's nozzles are drawn.
#include "game/Art_Parts.h"
#include "game/baby_care/BabyCareFixture.h"

using namespace eng;

class BabyCareArtTest : public BabyCareFixture {
protected:
    void SetUp() override {
        BabyCareFixture::SetUp();
        ASSERT_TRUE(Art_Parts::Get().problems().empty()) << Art_Parts::Get().problems().front();
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
    }
    // Takes thumbnail k to the finger point; the finger stays down.
    void Hold(int k, Vec2 finger) {
        ASSERT_NO_FATAL_FAILURE(WaitThumb(k));
        Down(Thumb(k));
        Slide(finger, 8);
        ASSERT_EQ(Image(level_->dragTool()), "BCV_UseTool_" + std::to_string(k) + ".png");
    }
};

TEST_F(BabyCareArtTest, ThePowderAndItsSpotLeaveTheBottlesNozzle) {
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(0));
    ASSERT_NO_FATAL_FAILURE(Hold(1, PowderFinger(1)));
    const ParticleSystem* powder = level_->powderParticle();
    EXPECT_TRUE(OnPart("the sprinkle spot", Centre(level_->hitArea()), level_->dragTool(), "nozzle"));
    EXPECT_TRUE(OnPart("the powder's emitter", powder->getParent()->convertToWorldSpace(powder->getPosition()),
                       level_->dragTool(), "nozzle"));
}

TEST_F(BabyCareArtTest, TheCreamSpotIsTheTubesNozzle) {
    ASSERT_NO_FATAL_FAILURE(PlayTasksUpTo(2));
    ASSERT_NO_FATAL_FAILURE(Hold(3, CreamFinger(1)));
    EXPECT_TRUE(OnPart("the cream spot", Centre(level_->hitArea()), level_->dragTool(), "nozzle"));
}
