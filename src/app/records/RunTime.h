// A level's time as the simulation counts it: in its frames, 60 to the second, so a run's time
// is the same however fast the machine drew it, and a replay of it takes exactly as long.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint32_t simulationFramesPerSecond = 60;

// "M:SS.hh", the hundredths cut rather than rounded, so a time shown is never better than the run.
std::string formatRunTime(std::uint64_t frames);
