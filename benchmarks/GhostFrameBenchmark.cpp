// What the ghost of a best run costs a frame: level 1 played with scripted hands at 800 x 600,
// with the ghost of an earlier run of the same hands drawn and without, in interleaved rounds of
// the same frames, with no frame limit. Prints the median and 90th percentile of whole frames
// (step and drawing) each way, the ghost's memory, and the time to check the record it comes from.
//
//   xvfb-run -a -s "-screen 0 800x600x24" GhostFrameBenchmark [--rounds N] [--frames N]
#include "actors/Player.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/ProgramRun.h"
#include "app/Random.h"
#include "app/records/RecordCheck.h"
#include "app/replays/Replay.h"
#include "app/replays/ReplayRunner.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "world/World.h"

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

FrameInput hands(LevelRun& level, int frame)
{
    FrameInput input;
    input.held = InputRight | (frame % 50 < 3 ? InputJump : 0) | InputFire;
    input.mouse = pictureToWorld({650, 280}, level.levelView());
    return input;
}

// Plays the frames, the ghost drawn or not; the time of each whole frame in milliseconds.
std::vector<double> play(int frames, const GhostTrack* ghost, std::string* recorded = nullptr)
{
    FlowState flow;
    flow.level = 1;
    ReplayRecorder recorder;
    recorder.openInMemory();
    LevelRun level(flow, 5);
    level.showGhost(ghost);
    level.beginRecording(&recorder);
    std::vector<double> times;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    for (int frame = 0; frame < frames && outcome == LevelRun::Outcome::Running; ++frame) {
        sf::Clock clock;
        outcome = level.recordedStep(hands(level, frame), &recorder);
        level.present();
        times.push_back(clock.getElapsedTime().asMicroseconds() / 1000.0);
    }
    level.endRecording(&recorder, LevelRun::Outcome::Left);
    if (recorded)
        *recorded = recorder.bytes();
    return times;
}

struct Figures {
    double median, p90;
};

Figures summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10]};
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 4, frames = 900;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::max(60, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--frames N]\n", argv[0]);
            return 2;
        }
    }
    std::filesystem::current_path(VARROK_DATA_DIR);
    Random::seed(7);
    ProgramRun run(ProgramRun::Display::Window);
    run.openGameWindow();
    setFrameLimit(0);
    gameSettings().ghost = true;

    // The ghost's run: the same hands, its poses taken as a record's are, by playing it again.
    std::string recorded;
    play(frames, nullptr, &recorded);
    std::string problem;
    const std::optional<ReplayFile> file = parseReplay(recorded, problem);
    if (!file || file->runs.empty()) {
        std::fprintf(stderr, "the ghost's run does not read back: %s\n", problem.c_str());
        return 1;
    }
    GhostTrack track;
    RunCheckOptions options;
    options.afterFrame = [&](LevelRun& level) { track.add(level.world().hero()); };
    // Played again as a record is checked; the run was cut, not finished, so only its frames count.
    sf::Clock checking;
    verifyRun(file->runs[0], options);
    const double checkSeconds = checking.getElapsedTime().asSeconds();
    if (track.frames() + 1 < static_cast<unsigned>(frames))
        std::fprintf(stderr, "the ghost's run played again only %u of %d frames\n", track.frames(), frames);

    std::vector<double> with, without;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> on = play(frames, &track), off = play(frames, nullptr);
        with.insert(with.end(), on.begin(), on.end());
        without.insert(without.end(), off.begin(), off.end());
    }
    const Figures on = summarise(with), off = summarise(without);
    std::printf("level 1, %d frames x %d rounds, 800x600, no frame limit\n", frames, rounds);
    std::printf("  ghost off  median %6.3f ms   90%% %6.3f ms\n", off.median, off.p90);
    std::printf("  ghost on   median %6.3f ms   90%% %6.3f ms   (+%.3f ms, +%.3f ms)\n", on.median, on.p90,
                on.median - off.median, on.p90 - off.p90);
    std::printf("  ghost track %u poses, %.2f MiB; checking the run it came from %.2f s\n", track.frames(),
                track.bytes() / 1048576.0, checkSeconds);
    return 0;
}
