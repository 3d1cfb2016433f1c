// Changed areas on their own (no GL): where they cover most of the screen anyway, the whole frame
// counts at once instead of merging box after box.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/FrameDamage.h"

using namespace eng;

TEST(Damage, BoxesCoveringMostOfTheScreenMakeItWhole) {
    struct Case {
        const char* name;
        std::vector<Damage::Box> boxes;
        bool full;
    };
    const Case cases[] = {
        // Inside the edges by 10 points: 95 % of the screen.
        {"one box short of the edges", {{10, 10, 758, 1014}}, true},
        {"half the screen", {{0, 0, 768, 512}}, false},
        // Two far corners stay two small boxes.
        {"far corners", {{0, 0, 40, 40}, {700, 960, 740, 1000}}, false},
        // Two bands kept apart (the gap costs more than a pass) that add up to 98 %.
        {"two bands", {{0, 0, 768, 400}, {0, 420, 768, 1024}}, true},
    };
    for (const Case& c : cases) {
        Damage d;
        for (const Damage::Box& b : c.boxes) d.add(b);
        EXPECT_EQ(d.full, c.full) << c.name;
        if (c.full) {
            EXPECT_TRUE(d.boxes.empty()) << c.name;
        }
    }
}

TEST(Damage, SpritesChangingEverywhereStopTheComparisonEarly) {
    // A thousand sprites, each one moved: the whole frame counts long before the last of them.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
    Damage d;
    size_t addedWhenFull = 0;
    for (size_t i = 0; i < 1000 && !d.full; ++i) {
        float px = x(rng), py = y(rng);
        d.add({px - 20, py - 20, px + 20, py + 20});
        addedWhenFull = i + 1;
    }
    EXPECT_TRUE(d.full);
    EXPECT_LT(addedWhenFull, 500u);
}
