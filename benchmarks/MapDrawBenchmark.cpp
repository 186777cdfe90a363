// A frame's block drawing (both layers, an 800 × 600 view in the middle of the level) on a
// small and a wide level: only the visible blocks are drawn, so both should cost the same.
#include "map/BlockImages.h"
#include "map/Map.h"
#include "support/BlockPictures.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Runs in a scratch directory holding stand-in block pictures, since the real ones may not be built yet.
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

// Every block shows pictures on both layers, the worst case for drawing.
std::string writeLevel(int width, int height)
{
    const std::string path = "level" + std::to_string(width) + "x" + std::to_string(height) + ".lvl";
    std::ofstream file(path);
    file << width << ' ' << height << '\n';
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            file << " 70 " << 1 + (column + row) % 100 << ' ' << 9;
        file << '\n';
    }
    file << "0\n";
    return path;
}

void MapDrawing(benchmark::State& state)
{
    prepareScratchDirectory();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::streambuf* out = std::cout.rdbuf(nullptr);
    Map map(writeLevel(width, height));
    std::cout.rdbuf(out);

    sf::RenderTexture canvas;
    if (!canvas.create(800, 600)) {
        state.SkipWithError("no render target");
        return;
    }
    canvas.setView(sf::View(sf::Vector2f(width * 32.0f, height * 32.0f), sf::Vector2f(800, 600)));
    const BlockRange visible = visibleBlocks(viewRectangle(canvas.getView()), width, height);

    for (auto _ : state) {
        canvas.clear();
        map.drawBackground(canvas);
        map.drawForeground(canvas);
        canvas.display();
        glFinish();  // count the software renderer's work, not just the queued commands
    }
    state.counters["blocks_drawn"] =
        (visible.endColumn - visible.firstColumn) * (visible.endRow - visible.firstRow);
}

}  // namespace

BENCHMARK(MapDrawing)->Args({20, 15})->Args({200, 30})->Args({2000, 100})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
