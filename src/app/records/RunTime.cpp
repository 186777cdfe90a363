/*
 * Splits a frame count by whole-number division alone: 3725 frames are 62 seconds and 5 frames,
 * and 5 * 100 / 60 gives 8, so the text is "1:02.08".
 */
#include "app/records/RunTime.h"

#include <cstdio>

std::string formatRunTime(std::uint64_t frames)
{
    const std::uint64_t seconds = frames / simulationFramesPerSecond;
    const std::uint64_t hundredths = frames % simulationFramesPerSecond * 100 / simulationFramesPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%02llu.%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60), static_cast<unsigned long long>(hundredths));
    return text;
}
