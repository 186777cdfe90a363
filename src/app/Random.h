// The game's random numbers: one generator for the whole run, seeded once at start-up.
#pragma once

#include <cstdint>

namespace Random {

void seed(std::uint32_t value);

// A whole number from a to b, both ends included (the bounds may come in either order).
int integer(int a, int b);

// A real number uniform on [a, b], both ends reachable.
float real(float a, float b);

}  // namespace Random
