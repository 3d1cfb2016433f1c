/*
 * Checks seeding, fixed sequences, inclusive integer bounds, even spread and half-open reals on
 * the one generator that Random::instance() shares. Each test seeds it before its first checked
 * draw, because state carries over from earlier tests. Results then depend on the number and order
 * of draws, so adding one shifts those after it until the next seed.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace eng {
namespace {

std::vector<int> ints(int n, int a, int b) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::instance().randomInt(a, b));
    return out;
}

TEST(RandomTest, SameSeedSameSequenceAlsoForRand) {
    Random& r = Random::instance();
    r.seed(77);
    // The replay below must repeat this order, integers, real, then rand(), to meet the same
    // states.
    auto first = ints(50, 0, 1000);
    double real = r.randomReal(0.0, 1.0);
    std::vector<int> c;
    for (int i = 0; i < 20; ++i) c.push_back(std::rand());

    // Moves the generator to an unrelated state, so a match can come only from seeding again.
    r.seedFromEntropy();
    (void)ints(10, 0, 10);
    r.seed(77);
    EXPECT_EQ(ints(50, 0, 1000), first);
    EXPECT_EQ(r.randomReal(0.0, 1.0), real);
    std::vector<int> c2;
    for (int i = 0; i < 20; ++i) c2.push_back(std::rand());
    EXPECT_EQ(c2, c) << "seed() also seeds the C library";
}

// Reference values from an independent implementation of the twister and the same
// multiply-and-reject draw, so a run gives the same numbers on any standard library.
TEST(RandomTest, DrawsArePinnedAcrossLibraries) {
    Random& r = Random::instance();
    // 5489 is the standard default seed of the 32-bit twister, and this is its known first output.
    r.seed(5489);
    EXPECT_EQ(r.next(), 3499211612u);
    r.seed(1);
    EXPECT_EQ(ints(10, 0, 9), (std::vector<int>{4, 9, 7, 9, 0, 1, 3, 9, 1, 2}));
    r.seed(2026);
    EXPECT_EQ(ints(8, -5, 5), (std::vector<int>{-3, 3, -1, 5, 5, 5, -5, 2}));
    // Goes on from the eight draws above. The full int range has 2^32 values, one more than 32
    // bits can count.
    EXPECT_EQ(r.randomInt(INT_MIN, INT_MAX), -88949348);
    EXPECT_EQ(r.randomInt(1, 3), 1);
}

TEST(RandomTest, IntegerBoundsAreInclusive) {
    Random::instance().seed(3);
    std::set<int> seen;
    for (int v : ints(3000, 1, 3)) seen.insert(v);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    seen.clear();
    for (int v : ints(3000, 3, 1)) seen.insert(v);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "bounds in either order";
    EXPECT_EQ(Random::instance().randomInt(5, 5), 5);
    std::set<int> extremes;
    // Counting up to a bound of INT_MAX must not overflow.
    for (int v : ints(64, INT_MAX - 1, INT_MAX)) extremes.insert(v);
    EXPECT_EQ(extremes, (std::set<int>{INT_MAX - 1, INT_MAX}));
}

TEST(RandomTest, WideRangesAreUnbiased) {
    // A range of 3 * 2^30: a plain modulo of a 32-bit output would land in the lowest
    // third half of the time instead of a third.
    Random::instance().seed(11);
    const int lo = INT_MIN;
    const int hi = INT_MAX - (1 << 30);
    const long long third = 1ll << 30;
    int low = 0;
    const int n = 30000;
    for (int v : ints(n, lo, hi)) {
        ASSERT_LE(v, hi);
        // Widened first, since v - lo can exceed INT_MAX.
        if (static_cast<long long>(v) - lo < third) ++low;
    }
    // Chance moves the share by about 0.003, so 0.02 is ample while one half still fails.
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, RealsStayInTheHalfOpenRange) {
    Random& r = Random::instance();
    r.seed(5);
    double sum = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double v = r.randomReal(-2.0, 6.0);
        ASSERT_GE(v, -2.0);
        ASSERT_LT(v, 6.0);
        sum += v;
    }
    // The middle of -2..6 is 2.
    EXPECT_NEAR(sum / n, 2.0, 0.1);
    EXPECT_EQ(r.randomReal(1.5, 1.5), 1.5);
    EXPECT_LT(r.randomReal(0.0, 1e-300), 1e-300);
}

}  // namespace
}  // namespace eng
