// Level 2, feeding the mother: the scene, the courses on the plate, the feeding by drag, the popup
// round trip and the end of the level, all played through touches.
#include "game/mom_eating/MomEatingFixture.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Menu.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

TEST_F(MomEatingFixture, OpensWithFiveButtonsPoppingInAndTheHandOnTheFirst) {
    ASSERT_FALSE(std::isnan(OpenLevelFromTitle(2, "Mom_Eating_View")));
    level_ = MainLayer<MEV>();
    ASSERT_NE(level_, nullptr);
    EXPECT_EQ(level_->getTag(), 1000);
    EXPECT_EQ(MEV_Hand->getParent(), level_);
    EXPECT_EQ(MEV_stn->getParent(), level_);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(level_->Food_Button[i]->getPositionX(), 85.0f + 150.0f * static_cast<float>(i - 1));
        EXPECT_EQ(level_->Food_Button[i]->getScale(), 0.0f);
    }
    // In the first second nothing responds; then a button that has not popped in yet does nothing.
    const size_t taps = Plays("button_press.mp3");
    runner_->tap(level_->Food_Button[1]->getPosition());
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    runner_->advance(1.0);
    EXPECT_EQ(level_->Food_Button[5]->getScale(), 0.0f);
    runner_->tap(level_->Food_Button[5]->getPosition());
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_EQ(level_->Current_Food, MEV::Pieces);
    runner_->advance(0.5);
    for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(level_->Food_Button[i]->getScale(), 1.0f) << i;
    EXPECT_EQ(Plays("Button_Scale.mp3"), 5u);
    // The hand taps just above-left of button 1.
    EXPECT_EQ(Hand()->getPosition(), level_->Food_Button[1]->getPosition() + Vec2(-25, 40));
    EXPECT_GT(Hand()->getOpacity(), 0);
    // Everything waits right of the screen.
    EXPECT_GT(level_->Plate->getBoundingBox().minX(), 768.0f);
    EXPECT_EQ(level_->Plate->getTag(), -1);
}

TEST_F(MomEatingFixture, FourSmallPiecesAreFedOneByOneAndTheCourseEndsThreeSecondsAfterTheLast) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ServeOnPlate(MEV::Pieces);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(level_->Plate_Food[1][k]->getPosition(), level_->Food_Home[1][k]) << k;
    EXPECT_FLOAT_EQ(level_->Plate->getPositionX(), 671.74f);
    // While the course is on the table the buttons do nothing.
    size_t taps = Plays("button_press.mp3");
    runner_->tap(Button(MEV::Burger));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_EQ(level_->Current_Food, MEV::Pieces);

    for (int k = 1; k <= 3; ++k) ASSERT_NO_FATAL_FAILURE(Feed(1, k));
    EXPECT_EQ(level_->Eaten_Count, 3);
    EXPECT_FALSE(level_->Food_Done[1]);
    runner_->advance(4.0);
    EXPECT_EQ(level_->Plate->getTag(), 1) << "the course waits for the fourth piece";
    EXPECT_EQ(Plays("eat.mp3"), 3u);

    ASSERT_NO_FATAL_FAILURE(Feed(1, 4));
    double eaten = runner_->time();
    EXPECT_TRUE(level_->Food_Done[1]);
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == -1; }, 4));
    EXPECT_NEAR(runner_->time() - eaten, 3.0, 0.05);
    EXPECT_EQ(level_->Eaten_Count, 0);
    EXPECT_TRUE(Plays("giggle1.mp3") + Plays("Girl_Happy.mp3") >= 1u);
    WaitIdle();
    // Plate and pieces are back off the right edge, whole again.
    for (int k = 1; k <= 4; ++k) {
        Sprite* piece = level_->Plate_Food[1][k];
        EXPECT_EQ(piece->getPosition(), level_->Food_Home[1][k] + Vec2(500, 0));
        EXPECT_FLOAT_EQ(piece->getScale(), 1.15f);
        EXPECT_TRUE(piece->isVisible());
    }
    EXPECT_FALSE(level_->Level_Finished);
    EXPECT_FALSE(MEV_stn->nextButton()->isVisible());
}

TEST_F(MomEatingFixture, APieceLetGoShortOfTheMouthGoesBackToItsPlace) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ServeOnPlate(MEV::Burger);
    Drag(Piece(2, 1), {500, 450});
    EXPECT_FALSE(level_->Is_Dragging);
    runner_->advance(0.35);
    EXPECT_EQ(level_->Plate_Food[2][1]->getPosition(), level_->Food_Home[2][1]);
    EXPECT_EQ(level_->Eaten_Count, 0);
    EXPECT_EQ(level_->Plate->getTag(), 1);
}

TEST_F(MomEatingFixture, TheBurgerIsBittenAwayAndTouchesWhileSheChewsAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ServeOnPlate(MEV::Burger);
    Drag(Piece(2, 1), level_->Mouth_Centre());
    Sprite* burger = level_->Plate_Food[2][1];
    EXPECT_EQ(burger->getPosition(), level_->Mouth_Centre() + Vec2(0, -23));
    runner_->advance(0.45);
    EXPECT_EQ(burger->describeContent(), "MEV_Plate_Item_2_2.png");
    // Chewing (1.8 s): a touch on a button is ignored even after the plate has settled.
    size_t taps = Plays("button_press.mp3");
    runner_->tap(Button(MEV::Pieces));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    runner_->advance(0.5);
    EXPECT_FALSE(burger->isVisible());
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == -1; }, 4));
    WaitIdle();
    EXPECT_EQ(burger->describeContent(), "MEV_Plate_Item_2.png");
    EXPECT_TRUE(level_->Food_Done[2]);
}

// The drinking face ends with the neutral lips, and the idle face comes back 8 s later.
TEST_F(MomEatingFixture, AfterAReactionTheNeutralFaceAndTheIdleTimerReturn) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ServeOnPlate(MEV::Burger);
    Drag(Piece(2, 1), level_->Mouth_Centre());
    EXPECT_EQ(level_->Lips->describeContent(), "MEV_Lips_Animation_1.png");
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Lips->getNumberOfRunningActions() == 0; }, 3));
    EXPECT_EQ(level_->Lips->describeContent(), "MCV_Lips_1.png");
    // Course end 3 s after the bite: the happy face for 1.3 s, then neutral and the idle timer.
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == -1; }, 4));
    EXPECT_EQ(level_->Lips->describeContent(), "MCV_Lips_2.png");
    runner_->advance(1.4);
    EXPECT_EQ(level_->Lips->describeContent(), "MCV_Lips_1.png");
    size_t sad = Plays("Girl_Idle_sad.mp3");
    runner_->advance(8.0);
    EXPECT_EQ(level_->Lips->describeContent(), "MCV_Lips_3.png");
    EXPECT_EQ(Plays("Girl_Idle_sad.mp3"), sad + 1);
}

TEST_F(MomEatingFixture, APopupThatClosesWithoutItsFoodServesNothingAndTheButtonWorksAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_FALSE(View_Done_Check);
    auto* popup = OpenPopup<Mom_Sandwich_Popup>(MEV::Sandwich);
    ASSERT_NE(popup, nullptr);
    runner_->advance(1.0);
    Director::instance().popScene();  // the popup goes without having made its sandwich
    ASSERT_TRUE(AdvanceUntil([&] { return LevelOnTop(); }, 1));
    runner_->advance(1.0);
    EXPECT_FALSE(level_->Popup_Pending());
    EXPECT_EQ(level_->Plate->getTag(), -1);
    EXPECT_TRUE(Director::instance().getEventDispatcher().isEnabled());
    EXPECT_NE(OpenPopup<Mom_Sandwich_Popup>(MEV::Sandwich), nullptr);
}

// A second button tapped while a popup is on its way would bring a course on top of the popup's.
TEST_F(MomEatingFixture, WhileAPopupIsOnItsWayNoOtherButtonIsTaken) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    runner_->tap(Button(MEV::Sandwich));
    runner_->advance(0.1);
    runner_->tap(Button(MEV::Burger));
    runner_->advance(0.15);
    runner_->tap(Button(MEV::Sandwich));
    EXPECT_EQ(level_->Plate->getTag(), -1);
    EXPECT_EQ(level_->Current_Food, MEV::Sandwich);
    ASSERT_TRUE(AdvanceUntil([&] { return MainLayer<Mom_Sandwich_Popup>() != nullptr; }, 1));
    runner_->advance(1.0);
    EXPECT_EQ(Director::instance().getSceneCount(), 2u);
}

TEST_F(MomEatingFixture, TheSandwichMadeInItsPopupIsServedOneSecondAfterTheReturnAndEaten) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlaySandwich());
    EXPECT_TRUE(View_Done_Check);
    double back = runner_->time();
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == 1; }, 2));
    // Pushed 0.3 s after the pick; 1 s later (0.5 s of it under the fade) the return step.
    EXPECT_NEAR(runner_->time() - back, 0.5, 0.05);
    WaitIdle();
    EXPECT_EQ(level_->Plate_Food[5][1]->getPosition(), level_->Food_Home[5][1]);
    // Placed below the mouth at the bite, it moves by (-10, 55) into it.
    Drag(Piece(5, 1), level_->Mouth_Centre());
    runner_->advance(0.85);
    EXPECT_EQ(level_->Plate_Food[5][1]->getPosition(), level_->Mouth_Centre() + Vec2(5, -20));
    EXPECT_FALSE(level_->Plate_Food[5][1]->isVisible());
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == -1; }, 4));
    EXPECT_TRUE(level_->Food_Done[5]);
}

TEST_F(MomEatingFixture, AllFiveCoursesPlayedByTouchEndTheLevelOnceAndNextLoadsLevelThree) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayMilk());
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == 1; }, 1.5));
    ASSERT_NO_FATAL_FAILURE(EatCourse(MEV::Milk));
    ServeOnPlate(MEV::Pieces);
    ASSERT_NO_FATAL_FAILURE(EatCourse(MEV::Pieces));
    ASSERT_NO_FATAL_FAILURE(PlaySandwich());
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == 1; }, 1.5));
    ASSERT_NO_FATAL_FAILURE(EatCourse(MEV::Sandwich));
    ASSERT_NO_FATAL_FAILURE(PlayJuice());
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Plate->getTag() == 1; }, 1.5));
    ASSERT_NO_FATAL_FAILURE(EatCourse(MEV::Juice));
    EXPECT_FALSE(level_->Level_Finished);
    EXPECT_FALSE(MEV_stn->nextButton()->isVisible());

    size_t celebrations = Plays("View_Complete_Sfx.mp3");
    ServeOnPlate(MEV::Burger);
    Feed(MEV::Burger, 1);
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Level_Finished; }, 4));
    EXPECT_TRUE(MEV_stn->nextButton()->isVisible());
    runner_->advance(0.1);
    EXPECT_EQ(Plays("View_Complete_Sfx.mp3"), celebrations + 1);
    // A course eaten again counts no more.
    WaitIdle();
    ServeOnPlate(MEV::Burger);
    ASSERT_NO_FATAL_FAILURE(EatCourse(MEV::Burger));
    runner_->advance(0.5);
    EXPECT_EQ(Plays("View_Complete_Sfx.mp3"), celebrations + 1);

    runner_->tap(Centre(MEV_stn->nextButton()));
    EXPECT_EQ(isSelectedLevel, 3);
    ASSERT_TRUE(AdvanceUntilTrace("scene Loading_AD", 1.0));
}
