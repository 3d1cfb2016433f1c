// The x-ray jigsaw, reached from level 3 through touches: early touches, a piece let go short of its
// place or over another piece's place, and the close after the fifth piece.
#include "game/mom_care/MomCareFixture.h"

using namespace eng;

class XRayJigsawTest : public MomCareFixture {
protected:
    void OpenJigsaw() {
        ASSERT_NO_FATAL_FAILURE(OpenMomCare());
        ASSERT_NO_FATAL_FAILURE(PlayTissue());
        ASSERT_NO_FATAL_FAILURE(PlayXrayToJigsaw());
        opened_ = TimeOf(session_->traceLines("scene X_Ray_Jigsaw").back());
    }
    size_t LogLines() const { return Count("log debug Part_Position["); }
    double opened_ = 0;
};

TEST_F(XRayJigsawTest, EarlyTouchesAndWrongPlacesLeaveThePiecesOnTheTray) {
    ASSERT_NO_FATAL_FAILURE(OpenJigsaw());
    EXPECT_EQ(jigsaw_->getTag(), 1400);
    // Touches before 2.6 s: no pick, no log line.
    runner_->advanceTo(opened_ + 2.3);
    ASSERT_TRUE(TouchesOn());
    PlacePiece(1);
    EXPECT_EQ(jigsaw_->Placed_Count, 0);
    EXPECT_FALSE(jigsaw_->Is_Dragging);
    EXPECT_EQ(LogLines(), 0u);
    EXPECT_EQ(jigsaw_->Panel_Part[1]->getScale(), 1.0f);

    ASSERT_TRUE(AdvanceUntil([&] { return JigsawActive(); }, 1));
    EXPECT_EQ(XJ_Hand->hand()->getOpacity(), 255);  // the hint is on
    // Piece 1 over piece 2's place: it does not fit; let go, it flies back to the tray.
    Down(Centre(jigsaw_->Panel_Part[1]));
    EXPECT_EQ(XJ_Hand->hand()->getOpacity(), 0);
    EXPECT_FALSE(jigsaw_->Panel_Part[1]->isVisible());
    EXPECT_EQ(jigsaw_->Part_Shadow[1]->getOpacity(), 255);
    EXPECT_EQ(jigsaw_->Drag_Part->describeContent(), "XJ_Show_Picture_1.png");
    Slide({600, 200});  // around its own place
    Slide(jigsaw_->Part_Position[2] + Vec2(0, -80));
    EXPECT_EQ(jigsaw_->Placed_Count, 0);
    Up();
    EXPECT_EQ(jigsaw_->Part_Shadow[1]->getOpacity(), 0);
    EXPECT_EQ(jigsaw_->Part_Shadow[1]->getColor(), Color3B::white());
    EXPECT_EQ(LogLines(), 1u);
    runner_->advance(0.35);
    EXPECT_TRUE(jigsaw_->Panel_Part[1]->isVisible());
    EXPECT_GT(jigsaw_->Drag_Part->getPositionX(), 1e7f);
    EXPECT_EQ(Plays("Tool_Exit.mp3"), 2u);  // the tissue's exit, then the piece's

    // Short of its own place: back again; then onto it, where it stays.
    Down(Centre(jigsaw_->Panel_Part[1]));
    Slide(jigsaw_->Part_Position[1] + Vec2(0, -200));
    Up();
    runner_->advance(0.35);
    EXPECT_EQ(jigsaw_->Placed_Count, 0);
    PlacePiece(1);
    EXPECT_EQ(jigsaw_->Placed_Count, 1);
    EXPECT_EQ(jigsaw_->Part_Shadow[1]->describeContent(), "XJ_Show_Picture_1.png");
    EXPECT_EQ(jigsaw_->Part_Shadow[1]->getOpacity(), 255);
    EXPECT_GT(jigsaw_->Panel_Part[1]->getPositionX(), 1e7f);
    runner_->advance(1.0);
    EXPECT_EQ(MainLayer<X_Ray_Jigsaw>(), jigsaw_);  // not solved: it stays
}

TEST_F(XRayJigsawTest, TwoPiecesPlacedWithinAFifthOfASecondCloseTheJigsawOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenJigsaw());
    ASSERT_TRUE(AdvanceUntil([&] { return JigsawActive(); }, 4));
    for (int i : {5, 1, 3}) PlacePiece(i);  // any order
    PlacePiece(2);
    // The fourth and the fifth piece in quick succession: both find all five in place.
    PlacePiece(4, 4);
    ASSERT_EQ(jigsaw_->Placed_Count, 5);
    EXPECT_FALSE(View_Done_Check);
    runner_->advance(0.25);
    EXPECT_TRUE(View_Done_Check);
    EXPECT_FALSE(TouchesOn());
    EXPECT_EQ(Plays("View_Complete_Sfx.mp3"), 1u);
    runner_->advance(0.5);
    EXPECT_NEAR(jigsaw_->Piece_Panel->getPositionY(), 100 - 300, 0.01);
    // One pop: the level comes back and stays; input only with its return step.
    ASSERT_TRUE(AdvanceUntil([&] { return MainLayer<Mom_Care_View>() == mcv_; }, 3.5));
    EXPECT_NEAR(runner_->time() - TimeOf(session_->traceLines(Played("View_Complete_Sfx.mp3")).back()), 3.0, 0.05);
    EXPECT_FALSE(TouchesOn());
    ASSERT_NO_FATAL_FAILURE(WaitMomToolDone(Mom_Care_View::kXray, 6));
    runner_->advance(2.0);
    EXPECT_EQ(MainLayer<Mom_Care_View>(), mcv_);
    EXPECT_EQ(Count("scene Mom_Care_View"), 2u);
}
