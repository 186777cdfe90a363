#include "app/Random.h"

#include <limits>
#include <random>
#include <utility>

namespace {

std::mt19937& generator()
{
    static std::mt19937 engine(5489u);
    return engine;
}

}  // namespace

namespace Random {

void seed(std::uint32_t value)
{
    generator().seed(value);
}

int integer(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(generator());
}

float real(float a, float b)
{
    // mt19937 yields [0, 2^32 - 1]; dividing by the maximum makes both ends reachable.
    double unit = static_cast<double>(generator()()) / std::numeric_limits<std::uint32_t>::max();
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace Random
