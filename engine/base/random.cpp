/*
 * Draws its numbers from one shared Mersenne Twister with a fixed starting seed, which a reset
 * restores, so the same calls in the same order repeat their results.
 */
#include "engine/base/random.h"

#include "engine/base/statics.h"

namespace eng {
namespace {
std::mt19937_64 g_gen{12345};
}

ENG_ON_RESET([] { Random::seed(12345); });

void Random::seed(std::uint64_t s) { g_gen.seed(s); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(g_gen);
}

float Random::value() {
    // 2^24 + 1 equally likely steps, so both 0 and 1 can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, steps);
    return static_cast<float>(d(g_gen)) / static_cast<float>(steps);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

std::mt19937_64& Random::generator() { return g_gen; }

} // namespace eng
