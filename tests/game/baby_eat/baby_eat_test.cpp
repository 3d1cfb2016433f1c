// Level 6 played from the level screen with touches and drags only: the five fixed wishes with their
// kitchens, then random wishes without end, and the level's edge cases.
#include <set>

#include "game/baby_eat/BabyEatFixture.h"
#include "engine/nodes/Menu.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
constexpr float kEps = 0.01f;

// Nodes and running actions in a subtree: neither may grow while the wishes go round.
struct Tree_Size {
    size_t nodes = 0, actions = 0;
};
Tree_Size Measure(const Node* n) {
    Tree_Size s{1, n->getNumberOfRunningActions()};
    for (const Node* c : n->getChildren()) {
        Tree_Size t = Measure(c);
        s.nodes += t.nodes;
        s.actions += t.actions;
    }
    return s;
}
}  // namespace

class BabyEatTest : public BabyEatFixture {
protected:
    void ExpectHandTappingAt(Vec2 expected, const std::string& what) {
        ASSERT_TRUE(AdvanceUntil([&] { return Hand()->getOpacity() == 255; }, 1.5)) << "no hand on " << what;
        EXPECT_NEAR(Hand()->getPositionX(), expected.x, kEps) << what;
        EXPECT_NEAR(Hand()->getPositionY(), expected.y, kEps) << what;
        EXPECT_FLOAT_EQ(Hand()->getRotation(), -90) << what;
    }
    Vec2 AboveButton(int k) const { return level_->Food_Button(k)->getPosition() + Vec2(0, 30); }
    Vec2 AboveTarget(int food) const { return level_->Pick_Target(food)->getPosition() + Vec2(0, 30); }
};

TEST_F(BabyEatTest, FiveWishesInOrderWithTheirKitchensThenRandomWishesWithoutEnd) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel(0.5));
    // The first second: no touch is handled, the bubble is hidden and the buttons still pop in.
    const size_t taps = Plays("button_press.mp3");
    runner_->tap(Vec2(77, 85));
    runner_->frames(2);
    EXPECT_EQ(Plays("button_press.mp3"), taps);
    EXPECT_FALSE(level_->Think_Popup->isVisible());
    EXPECT_EQ(which_JuiceBG, 2);
    runner_->advanceTo(levelStart_ + 1.6);
    EXPECT_EQ(Plays("Button_Scale.mp3"), 5u);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(level_->Food_Button(k)->getScale(), 1.0f, kEps) << k;

    // Wish 1, cookies: the wrong button shakes and changes nothing.
    ASSERT_EQ(WaitWish(), 1);
    EXPECT_EQ(Image(level_->Think_Popup), "BEV_ThinkPopup_1.png");
    ExpectHandTappingAt(AboveButton(1), "button 1");
    runner_->tap(Centre(level_->Food_Button(2)));
    EXPECT_EQ(Plays("Wronge_SFX.mp3"), 1u);
    EXPECT_FALSE(level_->Food_Active);
    EXPECT_GT(level_->Food_Button(2)->getNumberOfRunningActions(), 0u);
    runner_->advance(0.7);
    EXPECT_FLOAT_EQ(level_->Food_Button(2)->getRotation(), 0);
    EXPECT_EQ(level_->Think_Popup->getTag(), 1);

    // Cookies arrive without a kitchen, right after the button's squeeze.
    runner_->tap(Centre(level_->Food_Button(1)));
    EXPECT_TRUE(level_->Food_Active);
    ASSERT_TRUE(WaitFoodServed(1.5));
    EXPECT_EQ(SceneName(), "Baby_Eat_View");
    EXPECT_NEAR(level_->Plate_Sprite->getPositionX(), 671.74f, kEps);
    EXPECT_FALSE(level_->Food_Item[Baby_Eat_View::kSandwich]->isVisible());
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(level_->Food_Item[i]->isVisible()) << i;
    ExpectHandTappingAt(AboveTarget(Baby_Eat_View::Cookies), "the plate");
    for (int bite = 1; bite <= 3; ++bite) {
        ASSERT_TRUE(WaitFoodServed(3)) << bite;
        Down(Centre(level_->Plate_Sprite));
        EXPECT_FALSE(level_->Food_Item[bite]->isVisible()) << "cookie " << bite << " still on the plate";
        EXPECT_EQ(Image(level_->Drag_Item), "BEV_Cookie_1.png");
        Slide(MouthFinger(Baby_Eat_View::Cookies));
        Up();
        EXPECT_EQ(level_->Cookie_Counter(), bite + 1);
        runner_->advance(1.0);
        EXPECT_EQ(Image(level_->Drag_Item), "BEV_Cookie_3.png") << bite;  // bitten
        if (bite == 3) {
            // The last bite ends the food while the baby still chews.
            EXPECT_FALSE(level_->Food_Active);
            EXPECT_FALSE(level_->Think_Popup->isVisible());
            EXPECT_GT(level_->Plate_Sprite->getPositionX(), 1500);
        }
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(level_->Drag_Item); }, 3));
    }
    EXPECT_EQ(Plays("eat.mp3"), 3u);
    EXPECT_EQ(Plays("pop up.mp3"), 1u);

    // Wishes 2 to 5, each through its kitchen, each with the hand on its button.
    const std::vector<std::string> drinks[] = {{}, {}, {"drink_syrup.mp3"}, {"drink.mp3"}};
    for (int wish = 2; wish <= 5; ++wish) {
        ASSERT_EQ(WaitWish(), wish);
        ExpectHandTappingAt(AboveButton(wish), "button " + std::to_string(wish));
        ASSERT_NO_FATAL_FAILURE(PlayWish()) << "wish " << wish;
        if (wish <= 3) {
            EXPECT_EQ(Plays(drinks[wish][0]), 1u) << wish;
        }
    }
    EXPECT_GE(Plays("drink.mp3"), 4u);  // the milk, and the three spoonfuls of cornflakes
    EXPECT_EQ(level_->Body_Sprite->getTag(), 6);

    // From the sixth wish on: random, each with the hand on its button like the first five, and the
    // level stays the same size.
    const Tree_Size before = Measure(level_);
    const size_t particlesBefore = hnd_BabyEatView->particleSystemCount();
    std::multiset<int> wishes;
    for (int i = 0; i < 10; ++i) {
        int wish = WaitWish();
        ASSERT_GT(wish, 0) << "random wish " << i;
        wishes.insert(wish);
        ExpectHandTappingAt(AboveButton(wish), "button " + std::to_string(wish) + " for random wish " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(PlayWish()) << "random wish " << i << " (" << wish << ")";
    }
    EXPECT_GE(std::set<int>(wishes.begin(), wishes.end()).size(), 3u);
    ASSERT_GT(WaitWish(), 0);
    const Tree_Size after = Measure(level_);
    EXPECT_EQ(after.nodes, before.nodes);
    EXPECT_LE(after.actions, before.actions + 2);
    EXPECT_LE(hnd_BabyEatView->particleSystemCount(), particlesBefore + 1);
    EXPECT_LE(hnd_BabyEatView->particleSystemCount(), 4u);
    // Never a level end.
    EXPECT_FALSE(stn_BabyEatView->nextMenu()->isVisible());
}

TEST_F(BabyEatTest, FoodLetGoBeforeTheMouthGoesBackAndIsOfferedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_EQ(WaitWish(), 1);
    runner_->tap(Centre(level_->Food_Button(1)));
    // A touch on the plate while it slides in is ignored.
    ASSERT_TRUE(AdvanceUntil([&] { return !Idle(level_->Plate_Sprite); }, 1));
    runner_->advance(0.2);
    Down(Centre(level_->Plate_Sprite));
    EXPECT_FALSE(level_->Is_Dragging);
    Up();
    ASSERT_TRUE(WaitFoodServed(2));

    Down(Centre(level_->Plate_Sprite));
    ASSERT_TRUE(level_->Is_Dragging);
    ExpectHandTappingAt(level_->Mouth_Area->getPosition() + Vec2(0, 30), "the mouth");
    Slide(Vec2(300, 300));
    Up();
    runner_->advance(0.25);
    EXPECT_GT(level_->Drag_Item->getPositionX(), 1e7);
    EXPECT_TRUE(level_->Food_Item[1]->isVisible());
    EXPECT_EQ(level_->Cookie_Counter(), 1);
    ExpectHandTappingAt(AboveTarget(Baby_Eat_View::Cookies), "the plate again");

    // While a bite is eaten nothing can be picked up.
    ASSERT_NO_FATAL_FAILURE(FeedOnce());
    EXPECT_EQ(level_->Cookie_Counter(), 2);
}

TEST_F(BabyEatTest, TheBabyLooksSadAfterEightIdleSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel(7.9));
    EXPECT_EQ(Image(level_->Lips_Sprite), "BCV_C_Normal_Lip.png");
    runner_->advance(0.3);
    EXPECT_EQ(Image(level_->Lips_Sprite), "BCV_C_Sad_Lip.png");
}

TEST_F(BabyEatTest, GlassLetGoGlidesBackAndIsBusyMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayWish());
    ASSERT_EQ(WaitWish(), 2);
    runner_->tap(Centre(level_->Food_Button(2)));
    ASSERT_NO_FATAL_FAILURE(PlayKitchen(2));
    ASSERT_TRUE(WaitFoodServed(4));
    Sprite* glass = level_->Food_Item[Baby_Eat_View::kJuiceGlass];
    Down(Centre(glass));
    Slide(Vec2(600, 300));
    EXPECT_NEAR(glass->getPositionY(), 350, kEps);  // carried 50 above the finger
    Up();
    runner_->frames(3);
    Down(Centre(glass));
    EXPECT_FALSE(level_->Is_Dragging);
    Up();
    runner_->advance(0.25);
    EXPECT_NEAR(glass->getPositionX(), 701, kEps);
    EXPECT_NEAR(glass->getPositionY(), 471, kEps);
    ASSERT_NO_FATAL_FAILURE(FeedOnce());
    // The drink loops for 2 s and is stopped with every other effect.
    runner_->advance(2.3);
    ASSERT_FALSE(Times("sound stop-all").empty());
    EXPECT_NEAR(Times("sound stop-all").back() - Times(Played("drink_syrup.mp3")).back(), 2.0, 0.05);
    EXPECT_NEAR(level_->Food_Item[Baby_Eat_View::kJuice]->getOpacity(), 0, 1);
}

TEST_F(BabyEatTest, LeavingFromAKitchenLeavesTheLevelToo) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel());
    ASSERT_NO_FATAL_FAILURE(PlayWish());
    ASSERT_EQ(WaitWish(), 2);
    runner_->tap(Centre(level_->Food_Button(2)));
    ASSERT_TRUE(AdvanceUntil([&] { return SceneName() == "BEV_AppleJuice_View"; }, 2));
    runner_->advance(2.5);
    ASSERT_EQ(Director::instance().getSceneCount(), 2u);
    runner_->back();
    runner_->frames(2);
    ASSERT_EQ(open_check, 1);
    runner_->tap(Vec2(132, 80));  // Yes
    ASSERT_TRUE(AdvanceUntilTrace("scene YOVA_Level_Screen", 1));
    runner_->frames(1);
    EXPECT_EQ(SceneName(), "YOVA_Level_Screen");
    EXPECT_EQ(Director::instance().getSceneCount(), 1u);
}
