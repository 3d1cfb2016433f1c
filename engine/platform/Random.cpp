#include "engine/platform/Random.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace eng {

Random& Random::instance() {
    static Random r;
    return r;
}

Random::Random() { seedFromEntropy(); }

void Random::seed(std::uint32_t s) {
    engine_.seed(s);
    std::srand(s);
}

std::uint32_t Random::seedFromEntropy() {
    std::random_device rd;
    std::uint32_t s = rd();
    seed(s);
    return s;
}

int Random::randomInt(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    std::uint64_t offset;
    if (range > 0xFFFFFFFFull) {
        offset = next();  // the whole 32-bit span: every output is fair as it is
    } else {
        // Lemire: the high half of x * range is uniform once the low half clears the threshold.
        std::uint64_t m = static_cast<std::uint64_t>(next()) * range;
        if (static_cast<std::uint32_t>(m) < range) {
            const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - range) % range);
            while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(next()) * range;
        }
        offset = m >> 32;
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

double Random::randomReal(double a, double b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t hi = next() >> 5;  // 27 bits
    const std::uint64_t lo = next() >> 6;  // 26 bits
    const double unit = static_cast<double>((hi << 26) | lo) / 9007199254740992.0;  // / 2^53
    const double r = a + (b - a) * unit;
    // Rounding can land on b for wide ranges; keep the upper end open.
    return (r < b || a == b) ? r : std::nextafter(b, a);
}

}  // namespace eng
