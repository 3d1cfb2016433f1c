// The jam sandwich kitchen on its own: bread, jam from the jar, rubbing it out, banana slices in any
// order, the top slice, and the kitchen closing itself.
#include "game/baby_eat/BabyEatFixture.h"

using namespace eng;

class JamSandwichTest : public BabyEatFixture {
protected:
    void SetUp() override {
        BabyEatFixture::SetUp();
        k_ = OpenKitchen<BEV_JamSandwich_View>();
        ASSERT_NE(k_, nullptr);
    }
    Sprite* HandSprite() const { return hnd_JamSandwich->hand(); }
    BEV_JamSandwich_View* k_ = nullptr;
};

TEST_F(JamSandwichTest, BreadJamBananasTopSliceThenItClosesItself) {
    EXPECT_EQ(k_->getTag(), 600);
    EXPECT_EQ(HandSprite()->getPosition(), k_->Thumb_Item[1]->getPosition());
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kSpoonStep));
    EXPECT_TRUE(k_->Bottom_Bread->isVisible());
    EXPECT_EQ(k_->Thumb_Item[1]->getTag(), 1);
    ASSERT_NO_FATAL_FAILURE(JamOnBread(k_));
    EXPECT_TRUE(k_->Jam_Spread->isVisible());
    EXPECT_EQ(Image(k_->Jam_Spoon), "BEC_Jam_Spoon_1.png");
    EXPECT_EQ(k_->Jam_Spoon->getOpacity(), 255);
    ASSERT_NO_FATAL_FAILURE(RubJam(k_));
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Jam_Spread); }, 1.1));
    EXPECT_NEAR(k_->Jam_Spread->getScaleX(), 1.0f, 0.01f);
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 3, BEV_JamSandwich_View::kSlicesStep));
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Banana_Panel); }, 1));
    // Any order will do.
    for (int d : {5, 2, 4, 1, 3}) ASSERT_NO_FATAL_FAILURE(LaySlice(k_, d));
    runner_->advance(0.25);
    for (int d = 1; d <= BEV_JamSandwich_View::kSlices; ++d) {
        EXPECT_EQ(Image(k_->Banana_Slot[d]), "BEC_Panal_Banana_" + std::to_string(d) + ".png") << d;
    }
    EXPECT_EQ(k_->Tool_Step, BEV_JamSandwich_View::kBreadStep);
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kDoneStep));
    const double done = runner_->time();
    EXPECT_TRUE(k_->Top_Bread->isVisible());
    EXPECT_FLOAT_EQ(k_->Top_Bread->getRotation(), -20);
    ASSERT_TRUE(AdvanceUntil([&] { return MainLayer<BEV_JamSandwich_View>() == nullptr; }, 3));
    EXPECT_NEAR(runner_->time() - done, 2.0, 0.05);
    EXPECT_TRUE(View_Done_Check);
}

TEST_F(JamSandwichTest, RubbingTakesNoNewTouchAndGrowsOncePerSecond) {
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kSpoonStep));
    ASSERT_NO_FATAL_FAILURE(JamOnBread(k_));
    // The rubbing hint moves across the bread.
    ASSERT_TRUE(AdvanceUntil([&] { return HandSprite()->getOpacity() == 255; }, 1));
    EXPECT_NEAR(HandSprite()->getPositionY(), 366, 2);

    // A new touch on the banana button or the spoon starts nothing.
    const size_t taps = Plays("button_press.mp3");
    runner_->tap(Centre(k_->Thumb_Item[3]));
    runner_->tap(Centre(k_->Jam_Spoon));
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_FALSE(k_->Is_Dragging);
    EXPECT_EQ(k_->Tool_Step, BEV_JamSandwich_View::kSpoonStep);

    // Fast rubbing for 2.5 s: the jam grows only when the last growth has ended.
    Vec2 c = Centre(k_->Jam_Spread);
    Down(c);
    std::vector<double> grew;
    int tag = k_->Jam_Spread->getTag();
    for (int i = 0; i < 150; ++i) {
        finger_ = c + Vec2(i % 2 ? 8.0f : -8.0f, 0);
        runner_->touchMove(finger_);
        runner_->frames(1);
        if (k_->Jam_Spread->getTag() != tag) {
            tag = k_->Jam_Spread->getTag();
            grew.push_back(runner_->time());
        }
    }
    ASSERT_EQ(grew.size(), 3u);
    for (size_t i = 1; i < grew.size(); ++i) EXPECT_GE(grew[i] - grew[i - 1], 1.0 - 1e-6);
    std::vector<double> sounds = Times(Played("cream apply.mp3"));
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_GE(sounds[1] - sounds[0], 2.0 - 1e-6);
    // Lifting the finger brings the rubbing hint back.
    Up();
    EXPECT_TRUE(k_->Rub_Active);
    ASSERT_TRUE(AdvanceUntil([&] { return HandSprite()->getOpacity() == 255; }, 1));
}

TEST_F(JamSandwichTest, ASliceShowsItsOutlineOnlyWhileHeld) {
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kSpoonStep));
    ASSERT_NO_FATAL_FAILURE(JamOnBread(k_));
    ASSERT_NO_FATAL_FAILURE(RubJam(k_));
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 3, BEV_JamSandwich_View::kSlicesStep));
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Banana_Panel); }, 1));
    Sprite* piece = k_->Banana_Piece[3];
    const Vec2 home = piece->getPosition();
    Down(Centre(piece));
    EXPECT_FALSE(piece->isVisible());
    EXPECT_TRUE(k_->Banana_Slot[3]->isVisible());
    EXPECT_EQ(Image(k_->Banana_Slot[3]), "BEC_Banana_Shadow_3.png");
    Slide(Vec2(700, 900));
    Up();
    EXPECT_FALSE(k_->Banana_Slot[3]->isVisible());
    runner_->advance(0.25);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_EQ(k_->Banana_Slot[1]->getTag(), 0);
    ASSERT_NO_FATAL_FAILURE(LaySlice(k_, 3));
    EXPECT_TRUE(k_->Banana_Slot[3]->isVisible());
}

TEST_F(JamSandwichTest, TheSpoonOnItsWayBackFromTheBreadIsNotTakenAgain) {
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kSpoonStep));
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Jam_Spoon); }, 1));
    Down(Centre(k_->Jam_Spoon));
    Slide(SpoonFingerFor(k_->Jar_Area));
    ASSERT_EQ(k_->Drag_Item->getTag(), 2);
    runner_->advance(0.3);
    Slide(SpoonFingerFor(k_->Jam_Spread));
    ASSERT_FALSE(k_->Is_Dragging);
    Up();
    // The spoon has glided home but still fades in; a touch on it now starts nothing.
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Drag_Item); }, 1));
    ASSERT_LT(k_->Jam_Spoon->getOpacity(), 255);
    Down(Centre(k_->Jam_Spoon));
    EXPECT_FALSE(k_->Is_Dragging);
    Up();
    ASSERT_TRUE(AdvanceUntil([&] { return k_->Rub_Active; }, 1));
    EXPECT_EQ(k_->Jam_Spoon->getTag(), 1);
}

// Two fingers on two slices: the first finger's slice is the one held; the second finger neither
// takes its slice nor drops the first, whichever lifts first, and all five slices still go on.
TEST_F(JamSandwichTest, ASecondFingerOnAnotherSliceTakesNothingAndDropsNothing) {
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kSpoonStep));
    ASSERT_NO_FATAL_FAILURE(JamOnBread(k_));
    ASSERT_NO_FATAL_FAILURE(RubJam(k_));
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 3, BEV_JamSandwich_View::kSlicesStep));
    ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Banana_Panel); }, 1));
    struct Case {
        int held, other;
        bool otherLiftsFirst;
    };
    for (const Case c : {Case{1, 2, true}, Case{3, 4, false}}) {
        SCOPED_TRACE("slice " + std::to_string(c.held) + " held, slice " + std::to_string(c.other) + " touched");
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(k_->Drag_Item); }, 1));
        const int placed = k_->Banana_Slot[1]->getTag();
        Down(Centre(k_->Banana_Piece[c.held]));
        ASSERT_TRUE(k_->Is_Dragging);
        const Vec2 other = Centre(k_->Banana_Piece[c.other]);
        runner_->touchDown(other, 1);
        runner_->frames(1);
        runner_->touchMove(other + Vec2(0, 120), 1);
        runner_->frames(1);
        EXPECT_TRUE(k_->Banana_Piece[c.other]->isVisible()) << "the second slice was taken";
        EXPECT_NE(Image(k_->Banana_Slot[c.other]), "BEC_Banana_Shadow_" + std::to_string(c.other) + ".png")
            << "the second slice's outline shows";
        if (c.otherLiftsFirst) {
            runner_->touchUp(other + Vec2(0, 120), 1);
            runner_->frames(1);
            EXPECT_TRUE(k_->Is_Dragging) << "lifting the second finger dropped the first slice";
        }
        Slide(k_->Banana_Slot[c.held]->getPosition() - Vec2(0, 10));
        Up();
        if (!c.otherLiftsFirst) {
            runner_->touchUp(other + Vec2(0, 120), 1);
            runner_->frames(1);
        }
        EXPECT_EQ(k_->Banana_Slot[1]->getTag(), placed + 1) << "the held slice was not laid";
        runner_->advance(0.25);
        EXPECT_EQ(Image(k_->Banana_Slot[c.held]), "BEC_Panal_Banana_" + std::to_string(c.held) + ".png");
    }
    for (int d : {2, 4, 5}) ASSERT_NO_FATAL_FAILURE(LaySlice(k_, d));
    EXPECT_EQ(k_->Tool_Step, BEV_JamSandwich_View::kBreadStep);
    ASSERT_NO_FATAL_FAILURE(TapThumb(k_, 1, BEV_JamSandwich_View::kDoneStep));
    EXPECT_TRUE(AdvanceUntil([&] { return MainLayer<BEV_JamSandwich_View>() == nullptr; }, 3));
}
