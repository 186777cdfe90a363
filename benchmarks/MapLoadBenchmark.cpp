// Loading a wide level: the time, and the memory a loaded map holds beyond an empty one's
// (goals: a 10,000 × 100 level in under 0.5 s and under 50 MB), and the reader alone.
#include "map/Map.h"
#include "map/MapReader.h"
#include "support/BlockPictures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void prepareScratchDirectory()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "varrok-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    std::filesystem::current_path(pattern);
    writeBlockPictures();
}

// Ground below, sky above, pictures on both layers of every ground block, like a real level.
std::string levelText(int width, int height)
{
    std::ostringstream text;
    text << width << ' ' << height << '\n';
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (row < height / 2)
                text << " 32 0 0";
            else
                text << " 70 " << 1 + (column + row) % 100 << ' ' << 9 + column % 20;
        }
        text << '\n';
    }
    text << "2\n100 200 2 9\n6000 300 0 1\n";
    return text.str();
}

std::string writeLevel(int width, int height)
{
    const std::string path = "level" + std::to_string(width) + "x" + std::to_string(height) + ".lvl";
    if (!std::filesystem::exists(path))
        std::ofstream(path) << levelText(width, height);
    return path;
}

// Resident and peak resident memory of the process, in bytes.
long statusField(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size()) * 1024;
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void MapLoad(benchmark::State& state)
{
    prepareScratchDirectory();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::string path = writeLevel(width, height);
    const std::string empty = writeLevel(1, 1);
    std::streambuf* out = std::cout.rdbuf(nullptr);
    { Map warm(empty); }  // the block pictures, loaded once for the whole run

    double heldMb = 0;
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Map small(empty);
        const long before = statusField("VmRSS:");
        resetPeak();
        const long peakBefore = statusField("VmHWM:");
        state.ResumeTiming();
        Map map(path);
        benchmark::DoNotOptimize(map.block(width - 1, height - 1).type);
        state.PauseTiming();
        // The largest of the runs: a later run may reuse memory the previous one gave back.
        heldMb = std::max(heldMb, (statusField("VmRSS:") - before) / 1e6);
        peakMb = std::max(peakMb, (statusField("VmHWM:") - peakBefore) / 1e6);
        state.ResumeTiming();
    }
    std::cout.rdbuf(out);
    state.counters["held_MB"] = heldMb;
    state.counters["peak_MB"] = peakMb;
    state.counters["blocks"] = static_cast<double>(width) * height;
}

void MapRead(benchmark::State& state)
{
    const std::string text = levelText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        MapContents contents = readMapText(text);
        benchmark::DoNotOptimize(contents.blocks.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(MapLoad)->Args({200, 30})->Args({10000, 100})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MapRead)->Args({10000, 100})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
