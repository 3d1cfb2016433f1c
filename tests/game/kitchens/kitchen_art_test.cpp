// The kitchens' numbers against their art: each stream starts where the tipped jar or carton
// lets it go, and the mixer jar is taken by the part that looks like its handle.
#include "game/Art_Parts.h"
#include "game/baby_eat/BabyEatFixture.h"
#include "game/mom_eating/MomEatingFixture.h"

using namespace eng;

class JuiceKitchenArtTest : public MomEatingFixture {
protected:
    void SetUp() override {
        MomEatingFixture::SetUp();
        ASSERT_TRUE(Art_Parts::Get().problems().empty()) << Art_Parts::Get().problems().front();
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
        k_ = OpenPopup<BEV_AppleJuice_View>(MEV::Juice);
        ASSERT_NE(k_, nullptr);
        ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(k_); }, 3));
    }
    BEV_AppleJuice_View* k_ = nullptr;
};

TEST_F(JuiceKitchenArtTest, TheMilkAndTheJuiceLeaveByTheSpoutAndTheLip) {
    Drag(Centre(k_->Tool_Item[1]), kOverJar);
    ASSERT_EQ(k_->Tool_Step, 2);
    runner_->advance(0.5);  // moved over the jar and tipped
    ASSERT_TRUE(k_->Milk_Particle->isActive());
    EXPECT_TRUE(StreamLeaves("the milk", k_->Milk_Particle, k_->Drag_Item, "spout"));

    for (int tool = 2; tool <= 3; ++tool) {
        ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(k_); }, 5)) << tool;
        Drag(Centre(k_->Tool_Item[tool]), kOverJar);
    }
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(k_); }, 2));
    runner_->tap(Centre(k_->Mixer_Switch));
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(k_); }, 4));
    runner_->tap(Centre(k_->Drag_Item));
    ASSERT_TRUE(AdvanceUntil([&] { return KitchenReady(k_); }, 2));
    ASSERT_EQ(k_->Tool_Step, 6);
    // The handle is inside the box that takes the jar.
    const Rect handle = PartOf(k_->Mixer_Front, "handle");
    const Rect takes = worldBoundingBox(k_->Mixer_Base);
    EXPECT_TRUE(takes.containsPoint({handle.minX(), handle.minY()}) && takes.containsPoint({handle.maxX(), handle.maxY()}))
        << "the handle " << handle << " is not inside the jar's pick box " << takes;

    Drag(Centre(k_->Mixer_Base), kOverGlass);
    ASSERT_EQ(k_->Tool_Step, 7);
    runner_->advance(0.5);
    ASSERT_TRUE(k_->Juice_Particle->isActive());
    EXPECT_TRUE(StreamLeaves("the juice", k_->Juice_Particle, k_->Drag_Item, "lip"));
}

class CornflakesKitchenArtTest : public BabyEatFixture {};

TEST_F(CornflakesKitchenArtTest, TheMilkLeavesTheTippedCartonByItsSpout) {
    auto* k = OpenKitchen<BEV_CornMil_View>();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(AdvanceUntil([&] { return k->Tool_Item[1]->isVisible() && Idle(k->Tool_Item[1]) && Idle(k->Drag_Item); }, 4));
    Down(Centre(k->Tool_Item[1]));
    Slide(Centre(k->Drop_Area));
    Up();
    ASSERT_EQ(k->Tool_Step, 2);
    runner_->advance(0.5);
    ASSERT_TRUE(k->Milk_Particle->isActive());
    EXPECT_TRUE(StreamLeaves("the milk", k->Milk_Particle, k->Drag_Item, "spout"));
}
