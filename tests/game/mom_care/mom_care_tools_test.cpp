// Level 3's edge cases, played with touches: locked buttons and early touches, a tool let go early,
// the viewer's scan, the spots the ice bag and the cream need, and the curtain.
#include "game/mom_care/MomCareFixture.h"
#include "engine/nodes/Menu.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
constexpr float kEps = 0.01f;
}

class MomCareToolsTest : public MomCareFixture {};

TEST_F(MomCareToolsTest, EarlyTouchesAndLockedButtonsDoNothingAndTheIdleMotherSighs) {
    ASSERT_FALSE(std::isnan(OpenLevelFromTitle(3, "Mom_Care_View")));
    mcv_ = MainLayer<Mom_Care_View>();
    const size_t taps = Plays("button_press.mp3");
    // Within the first second the tissue button is there but nothing responds.
    runner_->advance(0.85);
    runner_->tap(ThumbAt(5));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_EQ(mcv_->Current_Tool, 0);

    runner_->advance(1.0);
    // Buttons 6 to 8 are locked until the tool before them is done; the touches are claimed.
    for (int n : {6, 7, 8}) {
        Down(ThumbAt(n));
        Slide(ChestFinger());
        Up();
        EXPECT_EQ(Plays("button_press.mp3"), taps) << n;
        EXPECT_EQ(mcv_->Current_Tool, 0) << n;
        EXPECT_TRUE(mcv_->Thumb[n]->isVisible()) << n;
    }
    EXPECT_EQ(Plays("heart_beat.mp3"), 0u);

    // Eight seconds after the last face change the mother looks sad; a pick brings the plain face.
    ASSERT_TRUE(AdvanceUntilTrace(Played("Girl_Idle_sad.mp3"), 8.0));
    EXPECT_EQ(mcv_->Lips->describeContent(), "MCV_Lips_3.png");
    Down(ThumbAt(5));
    EXPECT_EQ(mcv_->Lips->describeContent(), "MCV_Lips_1.png");
    Up();
}

TEST_F(MomCareToolsTest, TissueLetGoEarlyReturnsAndKeepsItsProgress) {
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    Down(ThumbAt(5));
    Slide({650, 150}, 5);
    // Rubbing away from both dusts: no sound, no change.
    ASSERT_FALSE(Rub({600, 700}, {640, 700}, 1.0, [] { return false; }));
    EXPECT_EQ(Plays("MP_towelRub.mp3"), 0u);
    EXPECT_EQ(mcv_->Dust[1]->getOpacity(), 255);
    EXPECT_EQ(mcv_->Dust[2]->getOpacity(), 255);
    EXPECT_NEAR(Percent(), 0, kEps);

    ASSERT_TRUE(RubDust(1));
    runner_->frames(2);
    EXPECT_EQ(Plays("Sparkle_SFx.mp3"), 1u);
    EXPECT_NEAR(Percent(), 85 * 0.588f, 0.01f);
    Up();
    // Back to the button in 0.5 s; until then a touch there does nothing.
    EXPECT_FALSE(mcv_->Thumb[5]->isVisible());
    const size_t taps = Plays("button_press.mp3");
    runner_->advance(0.2);
    runner_->tap(ThumbAt(5));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    runner_->advance(0.4);
    EXPECT_TRUE(mcv_->Thumb[5]->isVisible());
    EXPECT_FALSE(mcv_->Blank_Slot->isVisible());
    EXPECT_GT(mcv_->Drag_Tool->getPositionX(), 1e7f);
    EXPECT_EQ(MainHand()->getPosition(), mcv_->Thumb[5]->getPosition() + Vec2(0, 30));

    // Taken again: the bar stays where it was, only dust 2 gets an arrow, and it finishes.
    Down(ThumbAt(5));
    EXPECT_NEAR(Percent(), 85 * 0.588f, 0.01f);
    EXPECT_GT(MCV_Hand[1]->arrow()->getPositionX(), 1000);
    EXPECT_EQ(MCV_Hand[2]->arrow()->getPosition(), mcv_->Dust[2]->getPosition());
    ASSERT_TRUE(RubDust(2));
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(5));
    EXPECT_EQ(Plays("Sparkle_SFx.mp3"), 2u);
    EXPECT_TRUE(mcv_->Tool_Enabled[6]);
}

TEST_F(MomCareToolsTest, ViewerLetGoDuringTheScanGoesBackToTheTop) {
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    ASSERT_NO_FATAL_FAILURE(PlayTissue());
    Down(ThumbAt(6));
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Drag_Tool->getNumberOfRunningActions() == 0; }, 1));
    // While the viewer is out, its button's place is claimed and ignored.
    size_t taps = Plays("button_press.mp3");
    runner_->tap(ThumbAt(6));
    EXPECT_EQ(Plays("button_press.mp3"), taps);

    Down(ViewerGrab());
    Slide(finger_ + Vec2(-100, 0), 5);
    // Down to the bottom edge; below y 135 the viewer only moves sideways.
    Slide({finger_.x, 120}, 20);
    Vec2 low = mcv_->Drag_Tool->getPosition();
    Slide(finger_ + Vec2(-40, -10), 4);
    EXPECT_NEAR(mcv_->Drag_Tool->getPositionX(), low.x - 40, kEps);
    EXPECT_NEAR(mcv_->Drag_Tool->getPositionY(), low.y, kEps);
    EXPECT_EQ(mcv_->Xray_Stencil->getPosition(), mcv_->Drag_Tool->getPosition());
    EXPECT_TRUE(TouchesOn());

    std::vector<std::string> hum = session_->traceLines(Played("x-ray.mp3"));
    ASSERT_EQ(hum.size(), 1u);
    Up();
    EXPECT_TRUE(Stopped(hum[0]));
    EXPECT_FALSE(mcv_->Xray_Body->isVisible());
    EXPECT_FALSE(mcv_->Xray_Stencil->isVisible());
    EXPECT_TRUE(mcv_->Xray_Frame->isVisible());
    runner_->advance(0.6);
    EXPECT_EQ(mcv_->Drag_Tool->getPosition(), Vec2(384, 1150));
    EXPECT_EQ(mcv_->Xray_Stencil->getPosition(), Vec2(384, 1150));
    EXPECT_EQ(mcv_->Xray_Body->getTag(), 1);
    ASSERT_TRUE(AdvanceUntil([&] { return MainHand()->getOpacity() == 255; }, 1.5));
    EXPECT_EQ(MainHand()->getPosition(), Vec2(387.32f, 814.46f));

    // Grabbed again: the hum starts again and the viewer still reaches the ring.
    Down(ViewerGrab());
    EXPECT_EQ(Plays("x-ray.mp3"), 2u);
    Slide(finger_ + ViewerToRing(), 30);
    Up();
    ASSERT_TRUE(AdvanceUntilTrace("scene X_Ray_Jigsaw", 2.5));
}

TEST_F(MomCareToolsTest, IceBagAndCreamWorkOnlyOnTheirSpotsAndTheCurtainOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    ASSERT_NO_FATAL_FAILURE(PlayTissue());
    ASSERT_NO_FATAL_FAILURE(PlayXrayToJigsaw());
    ASSERT_NO_FATAL_FAILURE(SolveJigsaw());
    ASSERT_NO_FATAL_FAILURE(PlayStethoscope());

    // The ice bag over the chest and the cheek: nothing; it goes back to its button.
    Down(ThumbAt(8));
    Slide(ChestFinger());
    Slide(mcv_->Face->getPosition() + Vec2(100, -120));
    Up();
    EXPECT_EQ(Plays("ice_on_head.mp3"), 0u);
    ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Thumb[8]->isVisible() && !mcv_->Blank_Slot->isVisible(); }, 1));
    ASSERT_NO_FATAL_FAILURE(PlayIceBag());

    // Cream away from the tummy: nothing; half-way, let go, taken again: it goes on from there.
    Down(ThumbAt(10));
    Slide({650, 150}, 5);
    ASSERT_FALSE(Rub({600, 700}, {640, 700}, 1.0, [] { return false; }));
    EXPECT_NEAR(Percent(), 0, kEps);
    EXPECT_NEAR(mcv_->Tummy_Cream->getScale(), 0, kEps);
    EXPECT_EQ(Plays("tube_cream.mp3"), 0u);
    ASSERT_TRUE(RubCream([&] { return Percent() >= 40; }));
    Up();
    // The button doubles as the tube sound's timer: it can be taken again once that has run out.
    ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Thumb[10]->isVisible() && mcv_->Thumb[10]->getNumberOfRunningActions() == 0; }, 2));
    Down(ThumbAt(10));
    EXPECT_NEAR(Percent(), 40, kEps);
    EXPECT_NEAR(mcv_->Tummy_Cream->getScale(), 0.40f, 0.001f);
    ASSERT_TRUE(RubCream([&] { return Percent() >= 99; }));
    Up();
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(10));

    // The curtain takes one tap; touches afterwards change nothing.
    ASSERT_TRUE(AdvanceUntil([&] { return CurtainWaiting(); }, 2));
    const size_t taps = Plays("button_press.mp3");
    runner_->tap(CurtainTap());
    EXPECT_EQ(Plays("button_press.mp3"), taps + 1);
    runner_->advance(2.5);
    for (Vec2 p : {CurtainTap(), Vec2(384, 512), ThumbAt(10)}) runner_->tap(p);
    runner_->advance(7.0);
    EXPECT_EQ(Plays("button_press.mp3"), taps + 1);
    EXPECT_EQ(Plays("clock_ticking.mp3"), 1u);
    EXPECT_EQ(mcv_->Curtain->getOpacity(), 254);
    EXPECT_TRUE(MCV_stn->nextButton()->isVisible());
}

TEST_F(MomCareToolsTest, TheRingTheViewerMustReachShowsThroughTheGlass) {
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    ASSERT_NO_FATAL_FAILURE(PlayTissue());
    Down(ThumbAt(Mom_Care_View::kXray));
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Drag_Tool->getNumberOfRunningActions() == 0; }, 1));
    Down(ViewerGrab());
    Slide(finger_ + Vec2(0, -200), 10);
    ASSERT_TRUE(mcv_->Is_Dragging);
    ASSERT_TRUE(mcv_->Xray_Body->isVisible());
    Sprite* ring = MCV_Hand[1]->ring1();
    ASSERT_TRUE(ring->isVisible());
    DrawList list;
    Director::instance().drawScene(list);
    // Draw positions of an image's quads after the global sort.
    auto drawnAt = [&](const std::string& image) {
        std::vector<int> at;
        for (size_t i = 0; i < list.commands().size(); ++i)
            if (const Texture* t = list.commands()[i].texture; t && t->key() == image) at.push_back(int(i));
        return at;
    };
    const std::vector<int> skeleton = drawnAt("MCV_Xray_Character.png"), rings = drawnAt(Image(ring)),
                           mother = drawnAt("MCV_Body_Dress.png");
    ASSERT_FALSE(skeleton.empty());
    ASSERT_FALSE(rings.empty());
    ASSERT_FALSE(mother.empty());
    // Hand 1's ring, the first drawn (the other hands stand above the mother): over the skeleton
    // seen through the glass, under the mother everywhere else (her first quads are the mask's).
    EXPECT_GT(rings.front(), skeleton.back());
    EXPECT_LT(rings.front(), mother.back());
    Up();
}

// Under a top banner the layer is squeezed: the viewer still moves with the finger, one to one.
TEST_F(MomCareToolsTest, UnderABannerTheViewerStaysUnderTheFinger) {
    StartSession(150);
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    ASSERT_LT(mcv_->getScaleY(), 0.9f) << "no banner fit";
    auto world = [&](Vec2 p) { return mcv_->convertToWorldSpace(p); };
    Down(ThumbAt(Mom_Care_View::kTissue));
    for (int k = 1; k <= 2; ++k) {
        const Vec2 f = DustFinger(k);
        ASSERT_TRUE(Rub(world(f - Vec2(15, 0)), world(f + Vec2(15, 0)), 6, [&] { return mcv_->Dust[k]->getOpacity() == 0; }))
            << "dust " << k;
    }
    Up();
    WaitMomToolDone(Mom_Care_View::kTissue);
    Down(ThumbAt(Mom_Care_View::kXray));
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Drag_Tool->getNumberOfRunningActions() == 0; }, 1));
    Down(mcv_->convertToWorldSpace(ViewerGrab()));
    ASSERT_TRUE(mcv_->Is_Dragging);
    const Vec2 finger0 = finger_, viewer0 = Centre(mcv_->Drag_Tool);
    Slide(finger_ + Vec2(-60, -150), 10);
    const Vec2 moved = Centre(mcv_->Drag_Tool) - viewer0;
    EXPECT_NEAR(moved.x, finger_.x - finger0.x, 0.5f);
    EXPECT_NEAR(moved.y, finger_.y - finger0.y, 0.5f);
    Up();
}

// The tissue held and rubbing when back is pressed; the finger stays down through the popup and
// after No (another finger taps it): the tissue has gone home silently, and the finger that is still
// down rubs nothing, neither under the popup nor once the level goes on.
TEST_F(MomCareToolsTest, AFingerHeldThroughTheExitPopupDoesNotResumeItsDrag) {
    ASSERT_NO_FATAL_FAILURE(OpenMomCare());
    Down(ThumbAt(Mom_Care_View::kTissue));
    ASSERT_TRUE(RubDust(1));
    const Vec2 f = DustFinger(2);
    Slide(f);
    ASSERT_TRUE(mcv_->Is_Dragging);
    const uint8_t dust = mcv_->Dust[2]->getOpacity();
    const size_t mark = session_->trace().size();
    runner_->back();
    runner_->frames(1);
    ASSERT_EQ(open_check, 1);
    EXPECT_FALSE(mcv_->Is_Dragging);
    Rub(f - Vec2(15, 0), f + Vec2(15, 0), 1.0, [] { return false; });
    runner_->tap({636, 80}, 1);
    runner_->frames(1);
    EXPECT_EQ(open_check, 0);
    // Nothing sounds while the popup is up (the praise due at the dust's end may come after No).
    const std::vector<std::string>& trace = session_->trace();
    bool frozen = false;
    for (size_t i = mark; i < trace.size(); ++i) {
        if (trace[i].find("sound pause-all") != std::string::npos) frozen = true;
        if (trace[i].find("sound resume-all") != std::string::npos) frozen = false;
        if (frozen) {
            EXPECT_EQ(trace[i].find("sound play"), std::string::npos) << trace[i];
        }
    }
    Rub(f - Vec2(15, 0), f + Vec2(15, 0), 2.0, [] { return false; });
    EXPECT_EQ(mcv_->Dust[2]->getOpacity(), dust);
    EXPECT_FALSE(mcv_->Is_Dragging);
    Up();
    EXPECT_NEAR(mcv_->Drag_Tool->getPositionX(), Mom_Care_View::kFar.x, 1);
    // The level goes on: the tissue is taken again and finishes.
    Down(ThumbAt(Mom_Care_View::kTissue));
    ASSERT_TRUE(RubDust(2));
    Up();
    WaitMomToolDone(Mom_Care_View::kTissue);
}
