// How fast recorded runs are checked: every replay of the suite verified with no drawing and
// no sound, as --verify does. Prints simulated frames per second and the speed-up over
// playing them at 60 frames per second. Like --verify it needs no display.
#include "app/ProgramRun.h"
#include "app/Globals.h"
#include "app/replays/ReplayRunner.h"
#include "app/Resources.h"
#include "audio/AudioSettings.h"

#include <SFML/System/Clock.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

int main()
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(VARROK_REPLAYS))
        if (entry.path().extension() == ".rpl")
            paths.push_back(entry.path().string());
    std::filesystem::current_path(VARROK_DATA_DIR);
    silenceSound();
    graphicsEnabled = false;
    ProgramRun run(ProgramRun::Display::None);

    std::ostringstream chatter;
    std::streambuf* savedOut = std::cout.rdbuf(chatter.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(chatter.rdbuf());
    verifyReplays(paths);  // warms the picture and sound caches
    sf::Clock clock;
    std::uint64_t frames = 0;
    const int rounds = 3;
    ReplayCheck check;
    for (int round = 0; round < rounds; ++round) {
        check = verifyReplays(paths);
        frames += check.frames;
    }
    const double seconds = clock.getElapsedTime().asSeconds();
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    std::printf("%s\n", check.message.c_str());
    std::printf("verify: %llu frames in %.2f s, %.0f frames/s, %.1f x real time\n",
                static_cast<unsigned long long>(frames), seconds, frames / seconds, frames / seconds / 60.0);
    return check.result == ReplayCheck::Result::AllMatch ? 0 : 1;
}
