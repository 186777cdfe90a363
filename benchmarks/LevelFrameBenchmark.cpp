// Whole frames of a running level, simulation and drawing, in a real window: level 1 idling at
// the game's own frame limit (delivered frames per second, CPU time per frame over all threads,
// peak memory), then without a frame limit level 1 during play and a stress scene (a barrel
// chain going off, cannon volleys and a crowd of enemies at once).
//
// Drawing here costs what Mesa's software renderer spends filling pixels, and a machine shared
// with others gives noisy times; so every frame of a scene is followed by a floor frame (clear,
// one opaque full-window textured quad, display), and each scene is reported as a multiple of
// the floor measured alongside it.
//
//   LevelFrameBenchmark [--shots DIR] [--fullscreen [--scale=fit|integer]]
//     --shots DIR     write the frames listed in shotFrames as PNG
//     --fullscreen    full screen at the display's size, the picture scaled as the game scales it
//
// Run it under Xvfb with Mesa's software renderer, like the game here (a screen of 1920x1080x24
// for the cost of scaling to a desktop).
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

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Figures {
    double median, p90, worst;
};

Figures summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

double milliseconds(const sf::Clock& clock)
{
    return clock.getElapsedTime().asMicroseconds() / 1000.0;
}

// Clear, one opaque textured quad the size of the window, display: the least a frame can cost.
class Floor {
public:
    Floor()
    {
        if (!texture_.loadFromFile("./images/screens/nuke_bg.png"))
            std::fprintf(stderr, "floor: no picture, the floor is a clear and a display\n");
        quad_.setTexture(texture_, true);
    }

    double frame(sf::RenderWindow& window)
    {
        sf::Clock clock;
        const sf::Vector2f size(window.getSize());
        window.setView(sf::View(sf::FloatRect(0, 0, size.x, size.y)));
        if (texture_.getSize().x > 0 && texture_.getSize().y > 0)
            quad_.setScale(size.x / texture_.getSize().x, size.y / texture_.getSize().y);
        window.clear();
        window.draw(quad_, sf::BlendNone);
        window.display();
        const double spent = milliseconds(clock);
        times_.push_back(spent);
        return spent;
    }

    double median() const { return summarise(times_).median; }

private:
    sf::Texture texture_;
    sf::Sprite quad_;
    std::vector<double> times_;
};

// The hero's held bits and the mouse on the 800 x 600 picture, as a player's hands would give them.
struct Scripted {
    int held = 0;
    sf::Vector2i mouse;
};

std::string shotsDirectory;

void saveShot(const std::string& scene, int frame)
{
    sf::Texture copy;
    const sf::Vector2u size = theWindow->getSize();
    if (!copy.create(size.x, size.y))
        return;
    copy.update(*theWindow);
    const std::string path = shotsDirectory + "/" + scene + "-" + std::to_string(frame) + ".png";
    if (!copy.copyToImage().saveToFile(path))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// One frame of the level as the game runs it, the mouse read under the view of the last frame.
void levelFrame(LevelRun& level, const Scripted& scripted)
{
    FrameInput input;
    input.held = scripted.held;
    input.mouse = pictureToWorld(sf::Vector2f(scripted.mouse), level.levelView());
    level.step(input);
    level.present();
}

struct Scene {
    const char* name;
    const char* shotName;
    int frames;
    std::function<Scripted(int)> script;
    std::function<void(int)> before;  // changes to the level before a frame's input
    std::set<int> shotFrames;
};

Figures measure(LevelRun& level, const Scene& scene, Floor& floor)
{
    std::vector<double> times;
    for (int frame = 0; frame < scene.frames; ++frame) {
        if (scene.before)
            scene.before(frame);
        const Scripted scripted = scene.script(frame);
        sf::Clock clock;
        levelFrame(level, scripted);
        times.push_back(milliseconds(clock));
        // The software renderer's back buffer keeps the frame after display, until the floor draws over it.
        if (!shotsDirectory.empty() && scene.shotFrames.count(frame))
            saveShot(scene.shotName, frame);
        floor.frame(*theWindow);
    }
    return summarise(times);
}

const char* const scopes[] = {"World::frame()", "World::draw", "map_.drawBackground()", "map_.drawForeground()",
                              "drawList(bullets_)", "drawList(enemies_)", "drawList(particles_)", "HUD::draw()",
                              "main:display"};

void report(const char* name, Figures figures, double floor, int frames)
{
    std::printf("%-34s median %6.2f ms %5.2fx   90%% %6.2f ms %5.2fx   worst %6.2f ms %5.2fx\n", name,
                figures.median, figures.median / floor, figures.p90, figures.p90 / floor, figures.worst,
                figures.worst / floor);
    // Where the time went, per frame on average: the simulation, the drawing calls, and the display,
    // where the software renderer does most of its filling.
    for (const char* scope : scopes) {
        const auto found = Profiler::totals().find(scope);
        if (found != Profiler::totals().end())
            std::printf("    %-30s %6.2f ms\n", scope, found->second * 1000 / frames);
    }
    Profiler::reset();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident memory so far, in MiB.
double peakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Runs right, jumps now and then, fires at a point ahead.
Scripted playing(int frame)
{
    return {InputRight | (frame % 50 < 3 ? InputJump : 0) | InputFire, {650, 280}};
}

// The game's own frame limit, as createWindow sets it, for 20 seconds of a hero standing still.
void idle(sf::RenderWindow& window)
{
    createWindow();
    FlowState flow;
    LevelRun level(flow, 7);
    level.world().player_->health = 1000000;
    const int frames = 1200;
    const double cpuBefore = cpuSeconds();
    sf::Clock wall;
    for (int frame = 0; frame < frames; ++frame)
        levelFrame(level, {0, {650, 280}});
    const double seconds = wall.getElapsedTime().asSeconds();
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf("%-34s %5.1f frames/s   CPU %5.2f ms per frame (all threads)   peak memory %5.1f MiB\n",
                "level 1, idle at the frame limit", frames / seconds, cpu * 1000 / frames, peakResidentMiB());
    Profiler::reset();
    setFrameLimit(0);
    window.setVerticalSyncEnabled(false);
}

}  // namespace

int main(int argc, char** argv)
{
    bool wholeScreen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shotsDirectory = std::filesystem::absolute(argv[++i]).string();
        } else if (std::strcmp(argv[i], "--fullscreen") == 0) {
            wholeScreen = true;
        } else if (std::strcmp(argv[i], "--scale=integer") == 0 || std::strcmp(argv[i], "--scale=fit") == 0) {
            scaleMode = *parseScaleMode(argv[i] + 8);
        } else {
            std::fprintf(stderr, "usage: %s [--shots DIR] [--fullscreen [--scale=fit|integer]]\n", argv[0]);
            return 2;
        }
    }
    std::filesystem::current_path(VARROK_DATA_DIR);
    Random::seed(7);
    sf::RenderWindow window;
    theWindow = &window;
    fullscreen = wholeScreen;
    preloadExplosionPictures();
    Profiler::reset();

    idle(window);
    const sf::Vector2u size = window.getSize();
    const PictureArea area = windowPictureArea();
    std::printf("window %ux%u, the picture %dx%d at %d,%d (%s)\n", size.x, size.y, area.width, area.height, area.left,
                area.top, scaleModeName(scaleMode));

    Floor floor;
    for (int frame = 0; frame < 30; ++frame)  // the renderer's first frames compile its shaders
        floor.frame(window);
    {
        FlowState flow;
        LevelRun level(flow, 7);
        level.world().player_->health = 1000000;
        const Scene scene{"level 1, playing", "level1", 600, playing, {}, {60, 200, 400, 599}};
        const Figures figures = measure(level, scene, floor);
        report(scene.name, figures, floor.median(), scene.frames);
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
        auto firing = [](int frame) { return Scripted{InputFire, {frame % 2 ? 700 : 600, 330}}; };
        const Scene scene{"stress: barrels, cannon, crowd", "stress", 300, firing, volley, {10, 25, 40, 70, 150}};
        const Figures figures = measure(level, scene, floor);
        report(scene.name, figures, floor.median(), scene.frames);
    }
    std::printf("%-34s median %6.2f ms\n", "floor (clear, quad, display)", floor.median());
    delete theHud;
    theHud = nullptr;
    releaseExplosionPictures();
    return 0;
}
