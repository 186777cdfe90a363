/*
 * Seeds and draws from a counted Mersenne Twister, and holds two function-local streams, each made
 * on first use, so that a draw from one does not shift the other.
 */
#include "app/Random.h"

#include <limits>
#include <utility>

void RandomStream::seed(std::uint32_t value)
{
    seed_ = value;
    engine_.engine.seed(value);
    engine_.count = 0;
}

int RandomStream::integer(int a, int b)
{
    // uniform_int_distribution requires its bounds in order, so integer(6, 1) draws from 1 to 6.
    if (a > b)
        std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(engine_);
}

float RandomStream::real(float a, float b)
{
    // mt19937 yields [0, 2^32 - 1]; dividing by the maximum makes both ends reachable.
    double unit = static_cast<double>(engine_()) / std::numeric_limits<std::uint32_t>::max();
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

namespace Random {

RandomStream& stream()
{
    static RandomStream simulation;
    return simulation;
}

}  // namespace Random

namespace SoundRandom {

RandomStream& stream()
{
    static RandomStream sound;
    return sound;
}

}  // namespace SoundRandom
