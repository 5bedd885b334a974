#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one seedable random source of the game.
class Random {
public:
    static void seed(std::uint64_t s);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float range(float min, float max);
    // Float in [0, 1], both ends included.
    static float value();
    static std::mt19937_64& generator();
};

} // namespace eng
