// Level 3's numbers against its art: the bump the ice bag cools is on the mother's forehead, and
// the dropped bag lies on it.
#include "game/Art_Parts.h"
#include "game/mom_care/MomCareFixture.h"

using namespace eng;

class MomCareArtTest : public MomCareFixture {};

TEST_F(MomCareArtTest, TheIceBagLiesOnTheBumpOnTheForehead) {
    ASSERT_TRUE(Art_Parts::Get().problems().empty()) << Art_Parts::Get().problems().front();
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    ASSERT_NO_FATAL_FAILURE(PlayTissue());
    ASSERT_NO_FATAL_FAILURE(PlayXrayToJigsaw());
    ASSERT_NO_FATAL_FAILURE(SolveJigsaw());
    ASSERT_NO_FATAL_FAILURE(PlayStethoscope());
    const Vec2 bump = Centre(mcv_->IceBag_Bump);
    EXPECT_TRUE(OnPart("the bump", bump, mcv_->Face, "forehead"));
    Down(ThumbAt(Mom_Care_View::kIceBag));
    Slide(ForeheadFinger());
    Up();
    runner_->advance(0.3);  // moved to where it lies
    EXPECT_TRUE(OnPart("the bump", bump, mcv_->Drag_Tool, "bag"));
}
