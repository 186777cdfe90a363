// Synthesised effects that other families reuse (the speech lines mix some in).
#pragma once

#include "Sound.h"

#include <cstdint>

Sound gunCock(std::uint32_t seed);
Sound doorKnock(std::uint32_t seed);
Sound explosion(double seconds, double size, std::uint32_t seed);
Sound orchestraHit(double seconds, double rootHz, std::uint32_t seed);
Sound powerChord(double seconds, double rootHz, std::uint32_t seed);
Sound squelch(double seconds, std::uint32_t seed);
