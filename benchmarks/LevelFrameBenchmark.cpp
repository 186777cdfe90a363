// Whole frames of a running level, simulation and drawing, in a real window without a
// frame limit: level 1 during play, and a stress scene (a barrel chain going off, cannon
// volleys and a crowd of enemies at once). Prints the median milliseconds per frame.
// Run it under Xvfb with Mesa's software renderer, like the game here.
#include "actors/ExplosionPictures.h"
#include "actors/ExplosiveBarrel.h"
#include "app/GameFlow.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/Random.h"
#include "app/Window.h"
#include "world/HUD.h"
#include "world/Profiler.h"
#include "world/World.h"

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double median, p90, worst;
};

// The hero's held bits and the mouse in window pixels, as a player's hands would give them.
struct Scripted {
    int held = 0;
    sf::Vector2i mouse;
};

Figures measure(LevelRun& level, int frames, const std::function<Scripted(int)>& script,
                const std::function<void(int)>& before = {})
{
    std::vector<double> times;
    sf::Clock clock;
    for (int frame = 0; frame < frames; ++frame) {
        if (before)
            before(frame);
        const Scripted scripted = script(frame);
        clock.restart();
        FrameInput input;
        input.held = scripted.held;
        input.mouse = theWindow->mapPixelToCoords(scripted.mouse);
        level.step(input);
        level.present();
        times.push_back(clock.getElapsedTime().asMicroseconds() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

void report(const char* name, Figures figures, int frames)
{
    std::printf("%-34s median %6.2f ms   90%% %6.2f ms   worst %6.2f ms\n", name, figures.median, figures.p90,
                figures.worst);
    // Where the time went, per frame on average: the simulation, and the drawing calls.
    for (const char* scope : {"World::frame()", "World::draw", "map_.drawBackground()", "map_.drawForeground()",
                              "drawList(bullets_)", "drawList(enemies_)", "drawList(particles_)", "HUD::draw()"}) {
        const auto found = Profiler::totals().find(scope);
        if (found != Profiler::totals().end())
            std::printf("    %-30s %6.2f ms\n", scope, found->second * 1000 / frames);
    }
    Profiler::reset();
}

// Runs right, jumps now and then, fires at a point ahead.
Scripted playing(int frame)
{
    return {InputRight | (frame % 50 < 3 ? InputJump : 0) | InputFire, {650, 280}};
}

}  // namespace

int main()
{
    std::filesystem::current_path(VARROK_DATA_DIR);
    Random::seed(7);
    sf::RenderWindow window;
    theWindow = &window;
    fullscreen = false;
    createWindow();
    window.setFramerateLimit(0);
    window.setVerticalSyncEnabled(false);
    preloadExplosionPictures();
    Profiler::reset();

    {
        FlowState flow;
        LevelRun level(flow, 7);
        level.world().player_->health = 1000000;
        report("level 1, playing", measure(level, 600, playing), 600);
    }
    {
        FlowState flow;
        LevelRun level(flow, 7);
        World& world = level.world();
        Player& hero = *world.player_;
        hero.health = 1000000;
        hero.x = 40 * 64;
        hero.y = 11 * 64 - 4;
        // A crowd standing around the hero, a row of barrels and the cannon.
        for (int i = 0; i < 40; ++i) {
            auto enemy = makeEnemy(i % 3 == 0 ? 0 : (i % 3 == 1 ? 1 : 2));
            enemy->x = hero.x - 300 + i * 15.0f;
            enemy->y = hero.y - 10;
            enemy->alerted = true;
            world.addEnemy(std::move(enemy));
        }
        for (int i = 0; i < 12; ++i)
            world.addMiscEnt(std::make_unique<ExplosiveBarrel>(hero.x + 120 + i * 40.0f, hero.y - 40));
        auto volley = [&](int frame) {
            if (frame % 60 == 0)
                hero.setWeapon(makeWeapon(WeaponKind::Cannon));
        };
        report("stress: barrels, cannon, crowd", measure(level, 300, [](int frame) {
                   return Scripted{InputFire, {frame % 2 ? 700 : 600, 330}};
               }, volley), 300);
    }
    delete theHud;
    theHud = nullptr;
    releaseExplosionPictures();
    return 0;
}
