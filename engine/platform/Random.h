#pragma once
// The shared random generator: one 32-bit Mersenne twister for the engine and the game, plus the
// C library's rand(), seeded together.
//
// Draws do not use the standard distributions: their algorithms differ between library
// versions, and a seed must give the same run everywhere. Integers use Lemire's
// multiply-and-reject method (unbiased); reals take 53 bits from two outputs.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static Random& instance();  // seeded from entropy when first used

    // Seeds the twister and srand() with the same value, for a reproducible run.
    void seed(std::uint32_t s);
    // Seeds both from std::random_device; returns the seed so a run can be logged and replayed.
    std::uint32_t seedFromEntropy();

    // Uniform in [a, b], both ends included; the bounds may come in either order.
    int randomInt(int a, int b);
    // Uniform in [a, b) (just a when a == b); the bounds may come in either order.
    double randomReal(double a, double b);
    std::uint32_t next() { return engine_(); }

private:
    Random();
    std::mt19937 engine_;
};

}  // namespace eng
