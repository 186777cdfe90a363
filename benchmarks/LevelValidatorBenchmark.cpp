// The level checker on large grids (goal: a level of 4,000,000 blocks in under 2 s in Release):
// a 2000 × 2000 walled box with its floor at the bottom, and a corridor of the widest side a
// level may have. Its time grows with the blocks the hero can stand in, some 4,000 in each.
#include "LevelCompiler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string level(const std::vector<std::string>& rows, int startCol, int startRow)
{
    std::string source = "grid\n";
    for (const std::string& row : rows)
        source += row + "\n";
    return source + "end\nobjects\n  StartPosition " + std::to_string(startCol) + " " + std::to_string(startRow) +
           "\nend\n";
}

std::string box(int width, int height)
{
    std::vector<std::string> rows(height, "=" + std::string(width - 2, '.') + "=");
    rows.front() = rows.back() = std::string(width, '=');
    rows[height - 2][width - 2] = 'W';
    return level(rows, 1, height - 2);
}

void validate(benchmark::State& state, const std::string& source)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(compileLevel(source, "bench.txt"));
}

void BoxOf2000By2000(benchmark::State& state)
{
    validate(state, box(2000, 2000));
}

void CorridorOf4096(benchmark::State& state)
{
    validate(state, box(largestPlayableSide, 5));
}

}  // namespace

BENCHMARK(BoxOf2000By2000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(CorridorOf4096)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
