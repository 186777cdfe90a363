// World::frame() on a busy level: 100 enemies, 500 bullets and 2,000 particles on a
// 200 x 30 map, and the same crowd ten times over on a map ten times as wide, where a frame
// should cost no more than ten times as much. Run from anywhere; it works inside the built
// data directory.
#include "app/ProgramRun.h"
#include "actors/Particles.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"
#include "world/WorldInternals.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string busyLevel(int width)
{
    const int height = 30;
    std::ostringstream text;
    text << width << ' ' << height << '\n';
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const bool solid = row >= 25 || (row == 20 && col % 17 < 5) || col == 0 || col == width - 1;
            text << ' ' << (solid ? 70 : 32) << ' ' << (solid ? 72 : 0) << " 0";
        }
        text << '\n';
    }
    text << "1\n6400 1599.97 2 9\n";
    return text.str();
}

// state.range(0): how many times the crowd, spread over a map as many times as wide.
void worldFrame(benchmark::State& state)
{
    const int times = static_cast<int>(state.range(0));
    std::filesystem::current_path(VARROK_DATA_DIR);
    const std::string path = (std::filesystem::temp_directory_path() / "varrok-busy.lvl").string();
    std::ofstream(path) << busyLevel(200 * times);
    Random::seed(3);
    ProgramRun run(ProgramRun::Display::None);
    {
        World world(path);
        currentWorld = &world;
        world.setRandomSpawning(false);
        const Picture& gore = loadImage("./images/particles/blood1.png");
        int made = 0;
        auto refill = [&] {
            // Each copy of the crowd has a stretch of 12,800 pixels to itself.
            auto stretch = [&](int index) { return 12800.0f * (index % times); };
            while (world.enemies().size() < 100u * times) {
                auto enemy = makeEnemy(made % 3 == 0 ? 0 : (made % 3 == 1 ? 1 : 2));  // BadBrother, Longmoan, Skarvel
                enemy->x = stretch(made / 100) + 5500 + (made % 100) * 18.0f;
                ++made;
                enemy->y = 1599.97f;
                world.addEnemy(std::move(enemy));
            }
            int shot = 0;
            while (world.bullets().size() < 500u * times) {
                const float x = stretch(shot++) + Random::real(5000, 8000), y = Random::real(1300, 1590);
                world.addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(x, y), sf::Vector2f(x + 1, y)));
            }
            // What the dead drop would pile up over the run and make later frames dearer than the first.
            WorldInternals::powerUps(world).clear();
            int bit = 0;
            while (world.particles().size() < 2000u * times)
                world.addParticle(std::make_unique<GoreParticle>(
                    stretch(bit++) + Random::real(5000, 8000), Random::real(1000, 1500), Random::real(-2, 2), -2, 0,
                    3, gore, 0));
        };
        for (auto _ : state) {
            state.PauseTiming();
            refill();
            world.hero().health = 1e9f;
            world.hero().input = InputFire | (state.iterations() % 120 < 60 ? InputRight : InputLeft);
            world.hero().setTarget(world.hero().x + 300, world.hero().y - 40);
            state.ResumeTiming();
            world.frame();
        }
        currentWorld = nullptr;
    }
}

}  // namespace

BENCHMARK(worldFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
