// Level 3 played from the level screen to the Next button with touches and drags only.
#include "game/mom_care/MomCareFixture.h"
#include "engine/nodes/Menu.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
constexpr float kEps = 0.01f;
}

class MomCareTest : public MomCareFixture {
protected:
    void ExpectMainHandTappingAt(Vec2 at) {
        ASSERT_TRUE(AdvanceUntil([&] { return MainHand()->getOpacity() == 255; }, 2.0));
        EXPECT_NEAR(MainHand()->getPositionX(), at.x, kEps);
        EXPECT_NEAR(MainHand()->getPositionY(), at.y, kEps);
        EXPECT_FLOAT_EQ(MainHand()->getRotation(), -90);
    }
    // Tick on button n; `finished` tools so far.
    void ExpectTicked(int n, size_t finished) {
        EXPECT_TRUE(mcv_->Thumb_Sign[n]->isVisible()) << n;
        EXPECT_NEAR(mcv_->Thumb_Sign[n]->getScale(), 1.0f, kEps) << n;
        EXPECT_TRUE(mcv_->Thumb[n]->isVisible()) << n;
        EXPECT_FALSE(mcv_->Blank_Slot->isVisible()) << n;
        EXPECT_EQ(Plays("giggle1.mp3") + Plays("Girl_Happy.mp3"), finished) << n;
    }
};

TEST_F(MomCareTest, PlayedThroughToNextAndTheLoadingScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    runner_->advanceTo(levelStart_ + 2.0);
    // Buttons 5 to 8 popped in one after the other; the main hand on the tissue.
    const int first[4] = {5, 6, 7, 8};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(mcv_->Thumb[first[k]]->getPositionX(), 150.0f + 150.0f * static_cast<float>(k), kEps);
        EXPECT_NEAR(mcv_->Thumb[first[k]]->getScale(), 1.0f, kEps);
    }
    EXPECT_GT(mcv_->Thumb[10]->getPositionX(), 1e7f);
    EXPECT_EQ(Plays("Button_Scale.mp3"), 4u);
    ExpectMainHandTappingAt(mcv_->Thumb[5]->getPosition() + Vec2(0, 30));
    EXPECT_EQ(mcv_->getTag(), 900);

    // Tissue: arrows on both dusts; the bar fills with the rubbing; one sparkle per dust.
    Down(ThumbAt(5));
    EXPECT_EQ(mcv_->Drag_Tool->describeContent(), "MCV_Move_5.png");
    EXPECT_TRUE(mcv_->Blank_Slot->isVisible());
    EXPECT_FALSE(mcv_->Thumb[5]->isVisible());
    EXPECT_EQ(MCV_Hand[1]->arrow()->getPosition(), mcv_->Dust[1]->getPosition());
    EXPECT_EQ(MCV_Hand[2]->arrow()->getPosition(), mcv_->Dust[2]->getPosition());
    ASSERT_TRUE(RubDust(1));
    EXPECT_NEAR(Percent(), 85 * 0.588f, 0.01f);
    ASSERT_TRUE(RubDust(2));
    runner_->frames(2);
    EXPECT_EQ(Plays("Sparkle_SFx.mp3"), 2u);
    std::vector<double> rubs = Times(Played("MP_towelRub.mp3"));
    ASSERT_GE(rubs.size(), 3u);
    for (size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 0.79 - 1e-6);
    EXPECT_EQ(mcv_->Sign_Point, mcv_->Dust[2]->getPosition());
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(5));
    ExpectTicked(5, 1);
    EXPECT_NEAR(Percent(), 100, kEps);
    EXPECT_GT(mcv_->Progress_Back->getPositionX(), 1400);
    ExpectMainHandTappingAt(mcv_->Thumb[6]->getPosition() + Vec2(0, 30));

    // X-ray: the viewer flies to the top and waits; grabbed, it hums and shows the skeleton; at
    // the ring the jigsaw slides in.
    Down(ThumbAt(6));
    Up();
    runner_->advance(0.6);
    EXPECT_EQ(mcv_->Xray_Body->getTag(), 1);
    EXPECT_EQ(mcv_->Drag_Tool->getPosition(), Vec2(384, 1150));
    EXPECT_EQ(mcv_->Xray_Stencil->getPosition(), Vec2(384, 1150));
    EXPECT_TRUE(mcv_->Xray_Frame->isVisible());
    ExpectMainHandTappingAt(Vec2(387.32f, 814.46f));
    EXPECT_EQ(MCV_Hand[1]->getLocalZOrder(), -1);
    Down(ViewerGrab());
    EXPECT_TRUE(mcv_->Xray_Body->isVisible());
    EXPECT_TRUE(mcv_->Xray_Stencil->isVisible());
    EXPECT_FALSE(mcv_->Xray_Frame->isVisible());
    std::vector<std::string> hum = session_->traceLines(Played("x-ray.mp3"));
    ASSERT_EQ(hum.size(), 1u);
    EXPECT_NE(hum[0].find("loop=1"), std::string::npos);
    EXPECT_EQ(MCV_Hand[1]->ring1()->getPosition(), Vec2(469.81f, 242.73f));
    Slide(finger_ + ViewerToRing(), 30);
    EXPECT_FALSE(TouchesOn());
    EXPECT_FALSE(mcv_->Is_Dragging);
    EXPECT_TRUE(Stopped(hum[0]));
    Up();
    runner_->frames(1);
    EXPECT_EQ(mcv_->Drag_Tool->getPosition(), Vec2(450, 700));
    ASSERT_TRUE(AdvanceUntilTrace("scene X_Ray_Jigsaw", 1.2));
    jigsaw_ = MainLayer<X_Ray_Jigsaw>();
    ASSERT_NE(jigsaw_, nullptr);
    EXPECT_FALSE(mcv_->Xray_Body->isVisible());

    // The jigsaw: five pieces on their places, then it closes itself and the level goes on.
    ASSERT_NO_FATAL_FAILURE(SolveJigsaw());
    EXPECT_TRUE(View_Done_Check);
    EXPECT_EQ(Count("scene X_Ray_Jigsaw"), 1u);
    EXPECT_EQ(mcv_->Xray_Body->getTag(), 2);
    EXPECT_EQ(mcv_->Sign_Point, Vec2(486.87f, 253.16f));
    EXPECT_GT(mcv_->Drag_Tool->getPositionY(), 1e7f);
    ExpectTicked(6, 2);
    ExpectMainHandTappingAt(mcv_->Thumb[7]->getPosition() + Vec2(0, 30));

    // Stethoscope on the tapping hand at the chest: the heart panel and ten beats.
    Down(ThumbAt(7));
    Slide(ChestFinger());
    double dropped = runner_->time();
    Up();
    runner_->advanceTo(dropped + 1.1);
    EXPECT_NEAR(mcv_->Heart_Circle->getPositionX(), 680, kEps);
    EXPECT_EQ(mcv_->Drag_Tool->getPosition(), Vec2(400, 380));
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(7));
    std::vector<double> beats = Times(Played("heart_beat.mp3"));
    ASSERT_EQ(beats.size(), 10u);
    for (size_t i = 1; i < beats.size(); ++i) EXPECT_NEAR(beats[i] - beats[i - 1], 0.4, 0.02);
    EXPECT_NEAR(mcv_->Heart_Circle->getPositionX(), 1500, kEps);
    ExpectTicked(7, 3);

    // Ice bag on the forehead; then the four buttons leave and the cream button comes.
    Down(ThumbAt(8));
    Slide(ForeheadFinger());
    dropped = runner_->time();
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(8, 6));
    ASSERT_EQ(Times(Played("ice_on_head.mp3")).size(), 1u);
    EXPECT_NEAR(Times(Played("ice_on_head.mp3"))[0] - dropped, 0.2, 0.05);
    ExpectTicked(8, 4);
    ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Thumb[10]->getScale() == 1.0f; }, 3));
    for (int n : first) EXPECT_GT(mcv_->Thumb[n]->getPositionX(), 1e7f) << n;
    EXPECT_EQ(mcv_->Thumb[10]->getPosition(), Vec2(384, 100));
    ExpectMainHandTappingAt(mcv_->Thumb[10]->getPosition() + Vec2(0, 30));

    // Cream: 99 strokes on the tummy; the tube sound at most once per 1.7 s.
    Down(ThumbAt(10));
    EXPECT_NEAR(Percent(), 0, kEps);
    EXPECT_NEAR(mcv_->Tummy_Cream->getScale(), 0, kEps);
    ASSERT_TRUE(RubCream([&] { return Percent() >= 99; }));
    EXPECT_NEAR(mcv_->Tummy_Cream->getScale(), 0.99f, 0.001f);
    std::vector<double> tube = Times(Played("tube_cream.mp3"));
    ASSERT_GE(tube.size(), 1u);
    for (size_t i = 1; i < tube.size(); ++i) EXPECT_GE(tube[i] - tube[i - 1], 1.7 - 1e-6);
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(10));
    ExpectTicked(10, 5);

    // The curtain comes in with the hand blinking on it; one tap brings the baby.
    ASSERT_TRUE(AdvanceUntil([&] { return CurtainWaiting(); }, 2));
    EXPECT_NEAR(mcv_->Curtain->getPositionX(), 385.42f - 600, kEps);
    EXPECT_EQ(MCV_Hand[1]->hand()->getPosition(), CurtainTap());
    runner_->tap(CurtainTap());
    const double tapped = Times(Played("button_press.mp3")).back();  // the frame of the tap
    EXPECT_EQ(mcv_->Curtain->getOpacity(), 254);
    runner_->advanceTo(tapped + 2.2);
    EXPECT_NEAR(mcv_->Curtain->getPositionX(), 385.42f, kEps);
    EXPECT_TRUE(mcv_->Baby_Hand->isVisible());
    EXPECT_TRUE(mcv_->Blanket->isVisible());
    EXPECT_EQ(mcv_->Timer->getLocalZOrder(), 6);
    ASSERT_TRUE(AdvanceUntilTrace(Played("clock_ticking.mp3"), 1.5));
    EXPECT_NEAR(Times(Played("clock_ticking.mp3"))[0] - tapped, 3.0, 0.04);
    // The jigsaw had its own burst; the level's is the second.
    ASSERT_TRUE(AdvanceUntil([&] { return Plays("View_Complete_Sfx.mp3") == 2; }, 6));
    EXPECT_NEAR(Times(Played("View_Complete_Sfx.mp3")).back() - tapped, 8.1, 0.04);
    EXPECT_TRUE(MCV_stn->nextButton()->isVisible());
    runner_->advanceTo(tapped + 9.1);
    EXPECT_LT(mcv_->Curtain->getPositionX(), -700);
    EXPECT_GT(mcv_->Timer->getPositionX(), 1400);
    EXPECT_NEAR(mcv_->Timer_Small_Fork->getRotation(), 360, kEps);

    runner_->tap(Centre(MCV_stn->nextButton()));
    ASSERT_TRUE(AdvanceUntilTrace("scene Loading_AD", 0.5));
    EXPECT_EQ(isSelectedLevel, 4);
}
