// Whole frames of a running level, simulation and drawing, in real windows of a desktop's
// sizes: level 1 idling at the game's own frame limit (delivered frames per second, CPU time
// per frame over all threads, peak memory), then without a frame limit level 1 during play and
// a stress scene (a barrel chain going off, cannon volleys and a crowd of enemies at once).
//
// Drawing here costs what Mesa's software renderer spends filling pixels, and a machine shared
// with others gives noisy times; so every frame of a scene is followed by a floor frame (clear,
// one opaque full-window textured quad, display) in the same window, and each scene is reported
// as a multiple of that floor and of the floor of the 800 x 600 window.
//
// One process goes through every window size and way of drawing in turn, in rounds, so that
// all of them meet the same changes of the machine's load; a window of a size is what a full
// screen of that size is to the renderer. At sizes above 800 x 600 the game draws either at the
// picture area's own size ("area", the picture drawn through the view straight into its area)
// or as it chooses from its frames' times ("chosen": smaller when frames at the area's size run
// long, scaled up by the renderer's textured quad or by the CPU, whichever it found faster), or
// smaller as chosen but scaled up one way alone ("gpu", "cpu").
//
//   LevelFrameBenchmark [--rounds N] [--sizes WxH,...] [--drawings area,chosen,gpu,cpu]
//                       [--scale=fit|integer] [--shots DIR] [--scopes]
//     --rounds N      rounds over every size and way of drawing (3)
//     --sizes         the window sizes (800x600,1920x1080,2560x1440); the first is the reference
//     --drawings      the ways of drawing above 800 x 600 (all four)
//     --shots DIR     write the frames listed in shotFrames as PNG, in the first round
//     --scopes        the profiler's scopes per scene, per frame
//
// Run it under Xvfb with Mesa's software renderer, like the game here, on a screen as large as
// the largest size: xvfb-run -a -s "-screen 0 2560x1440x24" LevelFrameBenchmark
#include "app/ProgramRun.h"
#include "actors/ExplosiveBarrel.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/Random.h"
#include "app/Window.h"
#include "world/Profiler.h"
#include "world/World.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Figures {
    double median, p90, worst;
};

Figures summarise(std::vector<double> times)
{
    if (times.empty())
        return {0, 0, 0};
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
    void reset() { times_.clear(); }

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

void saveShot(const std::string& name)
{
    const std::string path = shotsDirectory + "/" + name + ".png";
    if (!shownFrame().saveToFile(path))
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

const char* const scopes[] = {"World::frame()", "World::draw", "map_.drawBackground()", "map_.drawForeground()",
                              "drawList(bullets_)", "drawList(enemies_)", "drawList(particles_)", "HUD::draw()",
                              "main:display", "display:read back", "display:scale", "display:show",
                              "display:quad"};
bool printScopes = false;

struct SceneFigures {
    Figures frames;
    double floor;                // the median floor frame alongside, in this window
    std::map<float, int> scales;  // frames drawn at each scale
    std::map<std::string, int> ways;  // frames scaled up each way, "area" when not
};

std::string lastWayName()
{
    const std::optional<UpscaleWay> way = lastUpscaleWay();
    return way ? upscaleWayName(*way) : "area";
}

SceneFigures measure(LevelRun& level, const Scene& scene, Floor& floor, const std::string& shotPrefix)
{
    floor.reset();
    std::vector<double> times;
    SceneFigures figures;
    Profiler::reset();
    for (int frame = 0; frame < scene.frames; ++frame) {
        if (scene.before)
            scene.before(frame);
        const Scripted scripted = scene.script(frame);
        const float scale = drawingScale();
        // The floor and the screenshot since the last frame are not the level's.
        startFrameWork();
        sf::Clock clock;
        levelFrame(level, scripted);
        times.push_back(milliseconds(clock));
        ++figures.scales[scale];
        ++figures.ways[lastWayName()];
        // The software renderer's back buffer keeps the frame after display, until the floor draws over it.
        if (!shotPrefix.empty() && scene.shotFrames.count(frame))
            saveShot(shotPrefix + scene.shotName + "-" + std::to_string(frame));
        floor.frame(*theWindow);
    }
    // As the game leaves a level: the next level's first frames are judged afresh.
    endLevelFrames();
    figures.frames = summarise(times);
    figures.floor = floor.median();
    // Where the time went, per frame on average: the simulation, the drawing calls, and the display,
    // where the software renderer does most of its filling.
    if (printScopes)
        for (const char* scope : scopes) {
            const auto found = Profiler::totals().find(scope);
            if (found != Profiler::totals().end())
                std::printf("    %-8s %-30s %6.2f ms\n", scene.shotName, scope, found->second * 1000 / scene.frames);
        }
    return figures;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident memory since the last resetPeakResident(), in MiB.
double peakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs right, jumps now and then, fires at a point ahead.
Scripted playing(int frame)
{
    return {InputRight | (frame % 50 < 3 ? InputJump : 0) | InputFire, {650, 280}};
}

struct IdleFigures {
    double framesPerSecond, cpuPerFrame, peakMiB;
};

// The game's own frame limit, as createWindow sets it, for a hero standing still.
IdleFigures idle()
{
    setFrameLimit(60);
    resetPeakResident();
    FlowState flow;
    LevelRun level(flow, 7);
    level.world().hero().health = 1000000;
    const int frames = 360;
    // The first seconds choose the scale the level is drawn at; then the frames are counted.
    for (int frame = 0; frame < 120; ++frame)
        levelFrame(level, {0, {650, 280}});
    const double cpuBefore = cpuSeconds();
    sf::Clock wall;
    for (int frame = 0; frame < frames; ++frame)
        levelFrame(level, {0, {650, 280}});
    const double seconds = wall.getElapsedTime().asSeconds();
    const double cpu = cpuSeconds() - cpuBefore;
    setFrameLimit(0);
    endLevelFrames();
    return {frames / seconds, cpu * 1000 / frames, peakResidentMiB()};
}

// How the picture is drawn in a window larger than it.
enum class Drawing {
    Area,    // at the area's own size, never smaller
    Chosen,  // as the game chooses the scale and the way to scale up
    Gpu,     // the scale chosen, scaled up by the renderer alone
    Cpu,     // the scale chosen, scaled up by the CPU alone
};

const char* const drawingNames[] = {"area", "chosen", "gpu", "cpu"};

// The size and way of drawing of one block of a round.
struct Setting {
    sf::Vector2u size;
    Drawing drawing;

    std::string name() const
    {
        return std::to_string(size.x) + "x" + std::to_string(size.y) + " " + drawingNames[static_cast<int>(drawing)];
    }
    std::string fileName() const
    {
        return std::to_string(size.x) + "x" + std::to_string(size.y) + "-" + drawingNames[static_cast<int>(drawing)] +
               "-";
    }
};

struct SettingFigures {
    IdleFigures idle;
    SceneFigures level1, stress;
};

// A window of the size, set up as createWindow sets up the game's.
void openWindow(sf::Vector2u size)
{
    theWindow->create(sf::VideoMode(size.x, size.y, 32), windowTitle, sf::Style::None, sf::ContextSettings(24, 8, 0));
    theWindow->setVerticalSyncEnabled(false);
    theWindow->setKeyRepeatEnabled(false);
    theWindow->setMouseCursorVisible(false);
    fitPictureToWindow();
    malloc_trim(0);
}

SettingFigures runSetting(const Setting& setting, Floor& floor, bool shots)
{
    allowSmallerDrawing(setting.drawing != Drawing::Area);
    holdUpscaleWay(setting.drawing == Drawing::Gpu   ? std::optional<UpscaleWay>(UpscaleWay::Gpu)
                   : setting.drawing == Drawing::Cpu ? std::optional<UpscaleWay>(UpscaleWay::Cpu)
                                                     : std::nullopt);
    openWindow(setting.size);
    for (int frame = 0; frame < 30; ++frame)  // the renderer's first frames at a size compile its shaders
        floor.frame(*theWindow);
    const std::string prefix = shots && !shotsDirectory.empty() ? setting.fileName() : "";
    SettingFigures block;
    block.idle = idle();
    {
        FlowState flow;
        LevelRun level(flow, 7);
        level.world().hero().health = 1000000;
        const Scene scene{"level 1, playing", "level1", 600, playing, {}, {60, 200, 400, 599}};
        block.level1 = measure(level, scene, floor, prefix);
    }
    {
        FlowState flow;
        LevelRun level(flow, 7);
        World& world = level.world();
        Player& hero = world.hero();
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
            world.addBarrel(std::make_unique<ExplosiveBarrel>(hero.x + 120 + i * 40.0f, hero.y - 40));
        auto volley = [&](int frame) {
            if (frame % 60 == 0)
                hero.setWeapon(makeWeapon(WeaponKind::Cannon));
        };
        auto firing = [](int frame) { return Scripted{InputFire, {frame % 2 ? 700 : 600, 330}}; };
        const Scene scene{"stress: barrels, cannon, crowd", "stress", 300, firing, volley, {10, 25, 40, 70, 150}};
        block.stress = measure(level, scene, floor, prefix);
    }
    Profiler::reset();
    return block;
}

std::string scalesText(const std::map<float, int>& scales)
{
    std::string text;
    for (const auto& [scale, frames] : scales) {
        char part[40];
        std::snprintf(part, sizeof part, "%s%.2fx%d", text.empty() ? "" : " ", scale, frames);
        text += part;
    }
    return text;
}

std::string waysText(const std::map<std::string, int>& ways)
{
    std::string text;
    for (const auto& [way, frames] : ways)
        text += (text.empty() ? "" : " ") + way + "x" + std::to_string(frames);
    return text;
}

void printSetting(const Setting& setting, const SettingFigures& block, double floor800)
{
    std::printf("  %-16s idle %5.1f fps  CPU %5.2f ms/frame  peak %5.1f MiB\n", setting.name().c_str(),
                block.idle.framesPerSecond, block.idle.cpuPerFrame, block.idle.peakMiB);
    for (const auto& [name, scene] : {std::pair{"level 1", &block.level1}, std::pair{"stress", &block.stress}})
        std::printf("  %-16s %-8s median %6.2f ms %5.2fx %5.2fx   90%% %6.2f ms %5.2fx   worst %6.2f ms %5.2fx   "
                    "floor %5.2f ms   scales %s   ways %s\n",
                    "", name, scene->frames.median, scene->frames.median / floor800, scene->frames.median / scene->floor,
                    scene->frames.p90, scene->frames.p90 / floor800, scene->frames.worst, scene->frames.worst / floor800,
                    scene->floor, scalesText(scene->scales).c_str(), waysText(scene->ways).c_str());
}

struct Range {
    double low = 1e300, high = -1e300;
    void add(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

std::string rangeText(const Range& range, const char* format)
{
    char low[32], high[32];
    std::snprintf(low, sizeof low, format, range.low);
    std::snprintf(high, sizeof high, format, range.high);
    return std::string(low) + "-" + high;
}

std::vector<Drawing> parseDrawings(const std::string& text)
{
    std::vector<Drawing> drawings;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string name = text.substr(from, comma - from);
        const auto found = std::find(std::begin(drawingNames), std::end(drawingNames), name);
        if (found == std::end(drawingNames))
            return {};
        drawings.push_back(static_cast<Drawing>(found - std::begin(drawingNames)));
        from = comma + 1;
    }
    return drawings;
}

std::vector<sf::Vector2u> parseSizes(const std::string& text)
{
    std::vector<sf::Vector2u> sizes;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        unsigned w = 0, h = 0;
        if (std::sscanf(text.substr(from, comma - from).c_str(), "%ux%u", &w, &h) != 2 || w == 0 || h == 0)
            return {};
        sizes.push_back({w, h});
        from = comma + 1;
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::vector<sf::Vector2u> sizes{{800, 600}, {1920, 1080}, {2560, 1440}};
    std::vector<Drawing> drawings{Drawing::Area, Drawing::Chosen, Drawing::Gpu, Drawing::Cpu};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shotsDirectory = std::filesystem::absolute(argv[++i]).string();
        } else if (std::strcmp(argv[i], "--scopes") == 0) {
            printScopes = true;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc && !parseSizes(argv[i + 1]).empty()) {
            sizes = parseSizes(argv[++i]);
        } else if (std::strcmp(argv[i], "--drawings") == 0 && i + 1 < argc && !parseDrawings(argv[i + 1]).empty()) {
            drawings = parseDrawings(argv[++i]);
        } else if (std::strcmp(argv[i], "--scale=integer") == 0 || std::strcmp(argv[i], "--scale=fit") == 0) {
            scaleMode = *parseScaleMode(argv[i] + 8);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--rounds N] [--sizes WxH,...] [--drawings area,chosen,gpu,cpu] "
                         "[--scale=fit|integer] [--shots DIR] [--scopes]\n",
                         argv[0]);
            return 2;
        }
    }
    std::filesystem::current_path(VARROK_DATA_DIR);
    Random::seed(7);
    ProgramRun run(ProgramRun::Display::Window);
    Profiler::reset();

    std::vector<Setting> settings;
    for (const sf::Vector2u size : sizes) {
        // The picture's own size is drawn at the area's alone, the reference for the rest.
        if (pictureArea(size, scaleMode).scale <= 1) {
            settings.push_back({size, Drawing::Area});
            continue;
        }
        for (const Drawing drawing : drawings)
            settings.push_back({size, drawing});
    }
    std::printf("scale %s; per scene: median, 90th percentile and worst frame in ms, as multiples of the %ux%u "
                "floor and of the floor in the same window\n",
                scaleModeName(scaleMode), sizes[0].x, sizes[0].y);
    Floor floor;
    std::vector<std::vector<SettingFigures>> blocks(settings.size());
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d\n", round + 1);
        double floor800 = 0;
        for (std::size_t i = 0; i < settings.size(); ++i) {
            SettingFigures block = runSetting(settings[i], floor, round == 0);
            if (i == 0)
                floor800 = block.level1.floor;
            printSetting(settings[i], block, floor800);
            std::fflush(stdout);
            blocks[i].push_back(block);
        }
    }

    std::printf("\nover %d rounds (low-high); floor: the %ux%u floor in the same round\n", rounds, sizes[0].x,
                sizes[0].y);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        Range fps, cpu, peak;
        Range levelMedian, levelP90, stressP90, stressWorst, levelMs, levelP90Ms, stressP90Ms, stressWorstMs, ownFloor;
        for (std::size_t round = 0; round < blocks[i].size(); ++round) {
            const SettingFigures& block = blocks[i][round];
            const double floor800 = blocks[0][round].level1.floor;
            fps.add(block.idle.framesPerSecond);
            cpu.add(block.idle.cpuPerFrame);
            peak.add(block.idle.peakMiB);
            levelMs.add(block.level1.frames.median);
            levelMedian.add(block.level1.frames.median / floor800);
            levelP90Ms.add(block.level1.frames.p90);
            levelP90.add(block.level1.frames.p90 / floor800);
            stressP90Ms.add(block.stress.frames.p90);
            stressP90.add(block.stress.frames.p90 / floor800);
            stressWorstMs.add(block.stress.frames.worst);
            stressWorst.add(block.stress.frames.worst / floor800);
            ownFloor.add(block.level1.floor);
        }
        std::printf("%-16s idle %s fps, CPU %s ms/frame, peak %s MiB; floor here %s ms\n", settings[i].name().c_str(),
                    rangeText(fps, "%.1f").c_str(), rangeText(cpu, "%.2f").c_str(), rangeText(peak, "%.0f").c_str(),
                    rangeText(ownFloor, "%.2f").c_str());
        std::printf("%-16s level 1 median %s ms (%sx floor), 90%% %s ms (%sx); stress 90%% %s ms (%sx), worst %s "
                    "ms (%sx)\n",
                    "", rangeText(levelMs, "%.1f").c_str(), rangeText(levelMedian, "%.2f").c_str(),
                    rangeText(levelP90Ms, "%.1f").c_str(), rangeText(levelP90, "%.2f").c_str(),
                    rangeText(stressP90Ms, "%.1f").c_str(), rangeText(stressP90, "%.2f").c_str(),
                    rangeText(stressWorstMs, "%.1f").c_str(), rangeText(stressWorst, "%.2f").c_str());
    }
    return 0;
}
