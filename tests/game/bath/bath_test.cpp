// Level 4 played from the level screen to the Next button with touches and drags only, and the
// edge cases of the bath's stages.
#include "game/bath/BathFixture.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;


class BathTest : public BathFixture {
protected:
    // The last start of `sound` has been stopped.
    bool Stopped(const std::string& sound) const {
        std::vector<std::string> plays = session_->traceLines(Played(sound) + " id=");
        if (plays.empty()) return false;
        const std::string& l = plays.back();
        std::string id = l.substr(l.find(" id=") + 4);
        id = id.substr(0, id.find(' '));
        return session_->traceContains("sound stop id=" + id);
    }
    int Visible(const std::vector<Sprite*>& v) const {
        int n = 0;
        for (const Sprite* s : v) n += s->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(BathTest, PlayedThroughToNextAndTheLoadingScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    EXPECT_EQ(level_->getTag(), Bath_View::kLayerTag);
    EXPECT_EQ(Stage(), Bath_View::kStageTapOff);
    ExpectHandAt({85, 327}, 40, "tap hint");

    // The tap fills the tub in 5.5 s with its sound looping, then the hand comes back to the switch.
    runner_->tap(At(level_->Tap_Switch));
    EXPECT_EQ(Stage(), Bath_View::kStageFilling);
    ASSERT_EQ(Plays("Tub_Water_Fill.mp3"), 1u);
    EXPECT_NE(session_->traceLines(Played("Tub_Water_Fill.mp3")).back().find("loop=1"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(WaitIdle());
    EXPECT_NEAR(level_->Back_Water->getPositionY(), 52 + 195, kEps);
    EXPECT_FLOAT_EQ(level_->Front_Water->getScaleX(), 1);
    ExpectHandAt({85, 327}, 40, "tap hint again");
    runner_->tap(At(level_->Tap_Switch));
    EXPECT_EQ(Stage(), Bath_View::kStageToys);
    EXPECT_TRUE(Stopped("Tub_Water_Fill.mp3"));
    ASSERT_NO_FATAL_FAILURE(WaitIdle());
    EXPECT_NEAR(level_->Panel->getPositionY(), 100, kEps);
    EXPECT_FLOAT_EQ(level_->Toy_Shadow[3]->getScale(), 1.2f);
    ExpectHandAt(At(level_->Toy_Shadow[1]) + Vec2(-40, 40), 200, "toy hint");

    // Toys: the thumbnails replace the panel; a happy face but no tick.
    ASSERT_NO_FATAL_FAILURE(PlayToys());
    EXPECT_EQ(Stage(), Bath_View::kStageBubbles);
    EXPECT_LT(level_->Panel->getPositionY(), -300);
    for (int i = 1; i <= Bath_View::kToys; ++i) EXPECT_EQ(level_->Water_Toy[i]->getOpacity(), 255) << i;
    EXPECT_EQ(Plays("Happy_2.mp3"), 1u);
    EXPECT_EQ(Ticks(), 0);
    ExpectHandOnThumb(1);

    // 1: the bottle on the tummy, then ten bubbles fill the bar to exactly 100 %.
    ASSERT_NO_FATAL_FAILURE(PlayBubbles());
    EXPECT_EQ(BlastSounds(), 10u);
    EXPECT_EQ(level_->Drag_Tool->getOpacity(), 255);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_TRUE(level_->Thumb_Sign[1]->isVisible());
    ExpectHandOnThumb(2);

    // 2: shampoo on the head, rubbed in: the tick for the shampoo comes only now.
    ASSERT_NO_FATAL_FAILURE(PlayShampoo());
    EXPECT_EQ(Ticks(), 1);
    EXPECT_FLOAT_EQ(level_->Shampoo_Spread->getScale(), 1);
    ASSERT_NO_FATAL_FAILURE(PlayRub());
    EXPECT_EQ(level_->Rub_Count, 15);
    EXPECT_TRUE(level_->Thumb_Sign[2]->isVisible());
    EXPECT_EQ(level_->Shampoo_Spread->getOpacity(), 0);
    ExpectHandOnThumb(4);  // the shower before the soap

    // 4: the head rinsed; no tick yet, the soap is offered.
    ASSERT_NO_FATAL_FAILURE(PlayHeadShower());
    EXPECT_EQ(level_->Rub_Count, 30);
    EXPECT_EQ(Visible(ShampooBubbles()), 0);
    EXPECT_FALSE(level_->Thumb_Sign[4]->isVisible());
    EXPECT_TRUE(Stopped("Shower_SFX.mp3"));
    ExpectHandOnThumb(3);

    // 3: soap; all 48 bubbles shown at its end, the eyes blink again.
    ASSERT_NO_FATAL_FAILURE(PlaySoap());
    EXPECT_EQ(level_->Rub_Count, 65);
    EXPECT_EQ(Visible(SoapBubbles()), Bath_View::kSoapBubbles);
    EXPECT_EQ(level_->Bg->getTag(), 1);
    EXPECT_TRUE(level_->Thumb_Sign[3]->isVisible());
    EXPECT_GT(level_->Eye_Lid->getNumberOfRunningActions(), 0u);
    ExpectHandOnThumb(4);

    // 4 again: the body rinsed, with its tick.
    ASSERT_NO_FATAL_FAILURE(PlayBodyShower());
    EXPECT_EQ(level_->Rub_Count, 113);
    EXPECT_EQ(Visible(SoapBubbles()), 0);
    EXPECT_TRUE(level_->Thumb_Sign[4]->isVisible());
    ExpectHandOnThumb(5);

    // 5: towel; half a second later the celebration and the Next button.
    ASSERT_NO_FATAL_FAILURE(PlayTowel());
    EXPECT_EQ(Ticks(), 5);
    ASSERT_TRUE(AdvanceUntil([&] { return BV_stn->nextMenu()->isVisible(); }, 2));
    ASSERT_TRUE(AdvanceUntilTrace("sound play \"View_Complete_Sfx.mp3\"", 1));
    EXPECT_EQ(BV_Hand->fullScreenParticle()->getPosition(), Vec2(384, 512));

    runner_->tap(Centre(BV_stn->nextButton()));
    EXPECT_TRUE(AdvanceUntilTrace("scene Loading_AD", 1));
    EXPECT_EQ(isSelectedLevel, 5);
}

TEST_F(BathTest, TapSwitchIsDeadWhileTheTubFills) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    runner_->tap(At(level_->Tap_Switch));
    const size_t taps = Plays("button_press.mp3");
    for (double t : {0.3, 2.0, 5.3}) {
        runner_->advanceTo(std::stod(session_->traceLines(Played("Tub_Water_Fill.mp3")).back()) + t);
        runner_->tap(At(level_->Tap_Switch));
        EXPECT_EQ(Stage(), Bath_View::kStageFilling) << t;
    }
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    ASSERT_NO_FATAL_FAILURE(WaitIdle());
    runner_->tap(At(level_->Tap_Switch));
    EXPECT_EQ(Stage(), Bath_View::kStageToys);
}

TEST_F(BathTest, ToyLetGoShortGlidesBackAndOneOverItsPlaceIsPlacedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("toys"));
    const Vec2 shadow = At(level_->Toy_Shadow[2]);
    Down(shadow);
    EXPECT_FALSE(level_->Toy_Shadow[2]->isVisible());
    EXPECT_TRUE(level_->Water_Toy[2]->isVisible());
    Slide(shadow + Vec2(0, 120));
    Up();
    // Back to the shadow in 0.3 s, the silhouette gone, the hand on the first shadow again.
    EXPECT_FALSE(level_->Water_Toy[2]->isVisible());
    EXPECT_EQ(level_->Water_Toy[2]->getColor(), Color3B::white());
    runner_->advance(0.32);
    EXPECT_TRUE(level_->Toy_Shadow[2]->isVisible());
    EXPECT_GT(level_->Drag_Tool->getPositionX(), 1e7f);
    ExpectHandAt(At(level_->Toy_Shadow[1]) + Vec2(-40, 40), 200, "first shadow");

    Down(shadow);
    Slide(At(level_->Water_Toy[2]));
    EXPECT_EQ(level_->Toy_Shadow[2]->getTag(), 1);  // before the finger is lifted
    EXPECT_FALSE(level_->Is_Dragging);
    EXPECT_EQ(level_->Water_Toy[2]->getOpacity(), 255);
    Slide(shadow);  // moving on does not take it out again
    Up();
    EXPECT_EQ(level_->Toy_Shadow[2]->getTag(), 1);
    EXPECT_TRUE(level_->Water_Toy[2]->isVisible());
}

TEST_F(BathTest, IdleBabyLooksSadAfterEightSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_TRUE(AdvanceUntilTrace(Played("Girl_Idle_sad.mp3"), 8.0));
    EXPECT_NEAR(std::stod(session_->traceLines(Played("Girl_Idle_sad.mp3")).back()) - levelStart_, 8.0, 0.05);
    EXPECT_EQ(level_->Lips->describeContent(), "EV_Character_Lips_Exp_3.png");
    // A touch that starts something shows the open face; letting go restarts the timer.
    ASSERT_NO_FATAL_FAILURE(PlayTap());
    Down(At(level_->Toy_Shadow[1]));
    EXPECT_EQ(level_->Lips->describeContent(), "EV_Character_Lips_Exp_1.png");
    runner_->advance(9);
    EXPECT_EQ(Plays("Girl_Idle_sad.mp3"), 1u);  // cancelled while the toy is held
    Up();
    runner_->advance(8.1);
    EXPECT_EQ(Plays("Girl_Idle_sad.mp3"), 2u);
}

TEST_F(BathTest, BackKeyOpensTheExitPopupWheneverTouchesAreOn) {
    ASSERT_FALSE(std::isnan(OpenLevelFromTitle(Vec2(kPictureX, kPictureY), "Bath_View")));
    level_ = MainLayer<Bath_View>();
    runner_->advance(0.5);
    runner_->back();
    runner_->frames(1);
    EXPECT_EQ(open_check, 0);  // the level's first second
    runner_->advance(0.6);
    runner_->back();
    runner_->frames(1);
    EXPECT_EQ(open_check, 1);
    Node* popup = nullptr;
    for (Node* c : level_->getChildren())
        if (std::string(c->className()) == "Exit_PopUp_Ad_View") popup = c;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 200);
}
