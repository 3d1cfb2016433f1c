// The bath tools' rules: the bubble game, the rub-sound gap, a tool let go early, the shower's
// sound, and how many items end each tool.
#include <algorithm>

#include "game/bath/BathFixture.h"
#include "engine/nodes/ParticleSystem.h"

using namespace eng;

class BathToolsTest : public BathFixture {
protected:
    void SetUp() override {
        BathFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
    }
    // The newest bubble, once it has been made.
    Sprite* Newest() const { return level_->Bubble_With_Tag(level_->Bubble_Count); }
};

TEST_F(BathToolsTest, BubbleGameRules) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("bubbles"));
    DropOnHand(1);
    ASSERT_EQ(level_->Drag_Tool->getTag(), 1);
    // The first bubble stops 0.4 s after it is made and the hand taps at it.
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Bubble_Count == 1; }, 6));
    Sprite* first = Newest();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(AdvanceUntil([&] { return first->getOpacity() == 253; }, 1));
    const Vec2 frozen = first->getPosition();
    EXPECT_EQ(level_->Hint_Point, frozen);
    runner_->advance(0.5);
    EXPECT_EQ(first->getPosition(), frozen);
    EXPECT_GE(first->getScaleX(), 1);
    EXPECT_EQ(Hand()->getPosition(), frozen + Vec2(10, 0));
    EXPECT_EQ(Hand()->getOpacity(), 255);

    // A bubble still growing does not pop.
    ASSERT_TRUE(AdvanceUntil([&] { return level_->Bubble_Count == 2 && Newest()->getScaleX() >= 0.5f; }, 2));
    Sprite* growing = Newest();
    ASSERT_LT(growing->getScaleX(), 1);
    runner_->tap(growing->getPosition());
    EXPECT_EQ(level_->Bubble_With_Tag(2), growing);
    EXPECT_EQ(BlastSounds(), 0u);

    // Popping the first bubble sends the hand away; the next bubble made then stops for the hand
    // in its turn, as the first did. The hint never goes to the held tool, although its tag is 1
    // while the game runs.
    runner_->tap(frozen);
    EXPECT_EQ(level_->Bubble_With_Tag(1), nullptr);
    EXPECT_EQ(BlastSounds(), 1u);
    EXPECT_EQ(Hand()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(Bar(), 10);
    runner_->advance(2.5);
    EXPECT_EQ(level_->Drag_Tool->getOpacity(), 255);
    Sprite* next = level_->Bubble_With_Tag(level_->Hinted_Bubble);
    ASSERT_NE(next, nullptr);
    EXPECT_GT(level_->Hinted_Bubble, 2);
    EXPECT_EQ(Hand()->getPosition(), next->getPosition() + Vec2(10, 0));
    EXPECT_EQ(Hand()->getOpacity(), 255);
    const Vec2 stopped = next->getPosition();
    runner_->advance(1.0);
    EXPECT_EQ(next->getPosition(), stopped);
    runner_->tap(stopped);
    EXPECT_EQ(BlastSounds(), 2u);
    EXPECT_EQ(Hand()->getOpacity(), 0);
    EXPECT_EQ(level_->Hinted_Bubble, 0);

    // The tenth pop ends the game: bubbles no longer pop and thumbnail 2 waits for the end 0.5 s
    // later.
    PopBubbles(7);
    ASSERT_EQ(BlastSounds(), 9u);
    std::vector<Sprite*> poppable;
    ASSERT_TRUE(AdvanceUntil([&] {
        poppable.clear();
        for (int k = level_->Bubble_Count; k >= 1; --k)
            if (Sprite* b = level_->Bubble_With_Tag(k); b && b->getScaleX() >= 1 && b->getPositionY() < 900) poppable.push_back(b);
        return poppable.size() >= 2 && Idle();
    }, 15));
    runner_->tap(poppable[0]->getPosition());
    ASSERT_EQ(BlastSounds(), 10u);
    EXPECT_FLOAT_EQ(Bar(), 100);
    EXPECT_EQ(level_->Drag_Tool->getTag(), 2);
    ASSERT_EQ(Stage(), Bath_View::kStageBubbles);
    runner_->tap(poppable[1]->getPosition());
    EXPECT_EQ(BlastSounds(), 10u);
    EXPECT_NE(level_->Bubble_With_Tag(poppable[1]->getTag()), nullptr);
    runner_->tap(level_->Thumb[2]->getPosition());
    EXPECT_FALSE(level_->Is_Dragging);
    ASSERT_TRUE(AdvanceUntil([&] { return Stage() == Bath_View::kStageShampoo; }, 0.6));
    const int made = level_->Bubble_Count;
    runner_->advance(2);
    EXPECT_EQ(level_->Bubble_Count, made);  // none made after the end
    // None stays behind either, not even one that had stopped for the hand.
    runner_->advance(7);
    EXPECT_EQ(level_->Hinted_Bubble, 0);
    for (int k = 1; k <= made; ++k) EXPECT_EQ(level_->Bubble_With_Tag(k), nullptr) << "bubble " << k;
}

TEST_F(BathToolsTest, RubHandStartsAnywhereAndANewTouchWaitsForTheSoundGap) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("rub"));
    ExpectHint12();
    Down({600, 300});  // anywhere
    ASSERT_TRUE(level_->Is_Dragging);
    EXPECT_EQ(level_->Drag_Tool->describeContent(), "BV_Rub_Hand.png");
    EXPECT_GT(level_->Progress_Back->getNumberOfRunningActions(), 0u);  // the bar slides in
    Slide(At(level_->Shampoo_Bubble[0]), 1);
    EXPECT_EQ(level_->Rub_Count, 1);
    EXPECT_EQ(Plays("Sponge_rub.mp3"), 1u);
    Up();
    EXPECT_GT(level_->Drag_Tool->getPositionX(), 1e7f);
    // Within 1.28 s of the rub sound a new touch is ignored.
    runner_->advance(1.0);
    Down(At(level_->Shampoo_Bubble[1]));
    EXPECT_FALSE(level_->Is_Dragging);
    Up();
    ExpectHint12();
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(); }, 0.5));
    Down(At(level_->Shampoo_Bubble[1]));
    EXPECT_TRUE(level_->Is_Dragging);
    Slide(At(level_->Shampoo_Bubble[1]) + Vec2(2, 0), 1);
    EXPECT_EQ(level_->Rub_Count, 2);
    EXPECT_NEAR(Bar(), 2 * 6.66f, 0.01f);  // kept from the first rub
    Up();
}

TEST_F(BathToolsTest, ToolLetGoEarlyKeepsWhatItDidAndContinuesWhenTakenAgain) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("soap"));
    Down(level_->Thumb[3]->getPosition());
    EXPECT_TRUE(level_->Eye_Lid->isVisible());  // eyes shut against the soap
    EXPECT_EQ(level_->Eye_Lid->getNumberOfRunningActions(), 0u);
    for (int k = 13; k < 18; ++k) Slide(At(level_->Soap_Bubble[k]), 1);
    const float bar = Bar();
    EXPECT_NEAR(bar, 5 * 2.85f, 0.01f);
    Up();
    EXPECT_GT(level_->Eye_Lid->getNumberOfRunningActions(), 0u);  // blinking again
    ASSERT_NO_FATAL_FAILURE(WaitIdle());
    EXPECT_TRUE(level_->Thumb[3]->isVisible());
    EXPECT_FALSE(level_->Blank_Slot->isVisible());
    ExpectHandOnThumb(3);
    Down(level_->Thumb[3]->getPosition());
    runner_->advance(0.5);
    EXPECT_FLOAT_EQ(level_->Progress_Back->getPositionX(), 700);
    EXPECT_FLOAT_EQ(Bar(), bar);
    EXPECT_TRUE(level_->Soap_Bubble[13]->isVisible());
    Up();
}

TEST_F(BathToolsTest, ShowerLetGoStopsItsSoundButItsWaterTravelsBack) {
    ASSERT_NO_FATAL_FAILURE(PlayUpTo("head shower"));
    Down(level_->Thumb[4]->getPosition());
    EXPECT_EQ(level_->Drag_Tool->getAnchorPoint(), Vec2(0.2f, 0.8f));
    EXPECT_TRUE(level_->Shower_Particle->isActive());
    const std::string shower = session_->traceLines(Played("Shower_SFX.mp3")).back();
    EXPECT_NE(shower.find("loop=1"), std::string::npos);
    Slide({650, 300});
    Up();
    std::string id = shower.substr(shower.find(" id=") + 4);
    EXPECT_TRUE(session_->traceContains("sound stop id=" + id.substr(0, id.find(' '))));
    EXPECT_TRUE(level_->Shower_Particle->isActive());
}

// How many items each tool takes before it ends, played one item per move.
struct Items_Case {
    const char* step;  // the step played up to
    int thumb;         // 0: the rub hand, which starts anywhere
    int stageAfter;
    int items;
};

class BathItemsTest : public BathToolsTest, public ::testing::WithParamInterface<Items_Case> {};

TEST_P(BathItemsTest, ToolEndsAfterItsItems) {
    const Items_Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayUpTo(c.step));
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(); }, 4));
    const int stage = Stage();
    const bool shower = c.thumb == 4;
    std::vector<Sprite*> targets;
    std::function<bool(const Sprite*)> todo = [](const Sprite* s) { return !s->isVisible(); };
    if (c.thumb == 0) targets = ShampooBubbles();
    if (shower) {
        targets = level_->Bg->getTag() == 1 ? SoapBubbles() : ShampooBubbles();
        todo = [](const Sprite* s) { return s->isVisible(); };
    }
    if (c.thumb == 3) targets = SoapBubbles();
    if (c.thumb == 5) {
        targets = Drops();
        todo = [](const Sprite* s) { return s->isVisible(); };
    }
    const Vec2 offset = shower ? ShowerOffset() : Vec2();
    Down(c.thumb == 0 ? Vec2(100, 800) : level_->Thumb[c.thumb]->getPosition());
    int items = 0;
    for (int pass = 0; pass < 3 && Stage() == stage; ++pass) {
        for (Sprite* t : targets) {
            if (Stage() != stage) break;
            if (!todo(t) || !OnScreen(t)) continue;
            const int before = static_cast<int>(std::count_if(targets.begin(), targets.end(), todo));
            Slide(At(t) + offset, 1);
            const int after = static_cast<int>(std::count_if(targets.begin(), targets.end(), todo));
            if (Stage() != stage || after != before) ++items;
        }
    }
    Up();
    EXPECT_EQ(Stage(), c.stageAfter) << c.step;
    EXPECT_EQ(items, c.items) << c.step;
}

INSTANTIATE_TEST_SUITE_P(Bath, BathItemsTest,
                         ::testing::Values(Items_Case{"rub", 0, Bath_View::kStageShower, 15},
                                           Items_Case{"head shower", 4, Bath_View::kStageSoap, 15},
                                           Items_Case{"soap", 3, Bath_View::kStageShower, 32},
                                           Items_Case{"body shower", 4, Bath_View::kStageTowel, 35},
                                           Items_Case{"towel", 5, Bath_View::kStageDone, 49}));
