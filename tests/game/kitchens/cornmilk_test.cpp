// The cornflakes kitchen on its own: the tools come in from the right, a tool let go glides back,
// milk then flakes are poured, and the kitchen closes itself.
#include "game/baby_eat/BabyEatFixture.h"

using namespace eng;

namespace {
constexpr float kEps = 0.01f;
}

class CornMilkTest : public BabyEatFixture {
protected:
    void SetUp() override {
        BabyEatFixture::SetUp();
        k_ = OpenKitchen<BEV_CornMil_View>();
        ASSERT_NE(k_, nullptr);
    }
    bool ToolReady(int i) {
        return AdvanceUntil([&] { return k_->Tool_Item[i]->isVisible() && Idle(k_->Tool_Item[i]) && Idle(k_->Drag_Item); }, 4);
    }
    void ExpectHintAt(Vec2 p, const std::string& what) {
        Sprite* hand = hnd_CornMilk->hand();
        ASSERT_TRUE(AdvanceUntil([&] { return hand->getOpacity() == 255; }, 1)) << what;
        EXPECT_NEAR(hand->getPositionX(), p.x, kEps) << what;
        EXPECT_NEAR(hand->getPositionY(), p.y, kEps) << what;
    }
    // Drags tool i onto the bowl; returns the game time of the drop.
    double Pour(int i) {
        Down(Centre(k_->Tool_Item[i]));
        EXPECT_TRUE(k_->Is_Dragging);
        Vec2 from = finger_, to = Centre(k_->Drop_Area);
        double at = -1;
        for (int s = 1; s <= 10 && at < 0; ++s) {
            finger_ = from + (to - from) * (static_cast<float>(s) / 10);
            runner_->touchMove(finger_);
            runner_->frames(1);
            if (k_->Tool_Step == i + 1) at = runner_->time();
        }
        Up();
        return at;
    }
    BEV_CornMil_View* k_ = nullptr;
};

TEST_F(CornMilkTest, MilkThenFlakesThenTheKitchenClosesItself) {
    EXPECT_EQ(k_->getTag(), 500);
    EXPECT_FALSE(k_->Tool_Item[1]->isVisible());
    runner_->advance(1.2);
    // Tool 1 slides in from the right, mirrored.
    EXPECT_GT(k_->Tool_Item[1]->getPositionX(), 518);
    ASSERT_TRUE(ToolReady(1));
    EXPECT_NEAR(k_->Tool_Item[1]->getPositionX(), 518, kEps);
    EXPECT_TRUE(k_->Tool_Item[1]->isFlippedX());
    ExpectHintAt(k_->Tool_Item[1]->getPosition() + Vec2(50, 0), "tool 1");

    const double milk = Pour(1);
    ASSERT_GT(milk, 0) << "the milk did not reach the bowl";
    runner_->advance(0.5);
    EXPECT_EQ(Plays("pour_milk.mp3"), 1u);
    ASSERT_TRUE(AdvanceUntil([&] { return k_->Bowl_Milk->getScale() >= 1.0f; }, 3));
    EXPECT_NEAR(runner_->time() - milk, 2.4, 0.05);

    // Tool 2 follows; the hint shows at the place of tool 1, on the screen (tool 2's own place
    // plus 50 would be half off it).
    ASSERT_TRUE(ToolReady(2));
    EXPECT_NEAR(k_->Tool_Item[2]->getPositionX(), 635, kEps);
    EXPECT_FALSE(k_->Tool_Item[2]->isFlippedX());
    ExpectHintAt(Vec2(518, 624) + Vec2(50, 0), "tool 2 in");
    const double flakes = Pour(2);
    ASSERT_GT(flakes, 0) << "the flakes did not reach the bowl";
    EXPECT_FALSE(k_->Drag_Item->isFlippedX());
    ASSERT_TRUE(AdvanceUntil([&] { return k_->Bowl_Flakes->getOpacity() == 255; }, 3));
    ASSERT_EQ(Times(Played("food pour.mp3")).size(), 1u);
    ASSERT_TRUE(session_->traceContains("\"food pour.mp3\" id=") &&
                session_->traceLines(Played("food pour.mp3"))[0].find("loop=1") != std::string::npos);

    // 5.8 s after the drop the kitchen reports done and closes.
    EXPECT_FALSE(View_Done_Check);
    ASSERT_TRUE(AdvanceUntil([&] { return MainLayer<BEV_CornMil_View>() == nullptr; }, 7));
    EXPECT_NEAR(runner_->time() - flakes, 5.8, 0.1);
    EXPECT_TRUE(View_Done_Check);
    EXPECT_EQ(SceneName(), "YOVA_Main_Screen");
}

TEST_F(CornMilkTest, AToolLetGoGlidesBackAndIsOfferedAgain) {
    ASSERT_TRUE(ToolReady(1));
    Sprite* tool = k_->Tool_Item[1];
    const Vec2 home = tool->getPosition();
    Down(Centre(tool));
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(Image(k_->Drag_Item), "BEC_CM_UseTool_1.png");
    EXPECT_TRUE(k_->Drag_Item->isFlippedX());
    ExpectHintAt(k_->Drop_Area->getPosition(), "the bowl");
    Slide(Vec2(150, 850));
    Up();
    runner_->advance(0.1);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_GT(k_->Drag_Item->getNumberOfRunningActions(), 0u);
    runner_->advance(0.15);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_GT(k_->Drag_Item->getPositionX(), 1e7);
    EXPECT_EQ(k_->Tool_Step, 1);
    ExpectHintAt(home + Vec2(50, 0), "tool 1 again");
}
