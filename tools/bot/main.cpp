// Plays one level with the bot, headless, and writes the run as a replay.
//
//   varrok-bot --level N|credits --seed S --out FILE [--difficulty D] [--frames LIMIT]
//              [--teleport X Y] [--trace EVERY] [--shots DIR [--every N]] [--playtester]
//
// Run it in the game's data directory (the level files and pictures are read from there)
// with a display, as the pictures need a graphics context. --teleport moves the hero to the
// world point (X, Y) in the first frame with the Shift+T cheat (the boss fight of the replay
// suite starts at the boss's gate that way). --trace prints the hero's state every EVERY
// frames and at every hit he takes; --shots draws every Nth frame (default 300) in a window
// and saves it as DIR/LEVEL-FRAME.png. --playtester plays with a person's limits instead
// (Playtester.h), his mistakes made by the seed. Exit 0 when the level was completed, 1
// otherwise, 2 on wrong options.
#include "Bot.h"
#include "Playtester.h"

#include "app/ProgramRun.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/replays/Replay.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"
#include "enemies/MeleeEnemy.h"
#include "world/World.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>

namespace {

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "varrok-bot: %s\nusage: varrok-bot --level N|credits --seed S --out FILE [--difficulty D] "
                 "[--frames LIMIT]\n                  [--teleport X Y] [--trace EVERY] [--shots DIR [--every N]] "
                 "[--playtester]\n",
                 problem);
    return 2;
}

// A kind's name as the level files spell it, or for the kinds no level places as the
// compiler spells its type, digits of the mangling left out.
std::string kindName(const Enemy& enemy)
{
    if (const auto* melee = dynamic_cast<const MeleeEnemy*>(&enemy))
        return catalogue[melee->row.what].name;
    std::string name = typeid(enemy).name();
    return name.substr(name.find_first_not_of("0123456789"));
}

// One line of what the hero sees: where he is, his health and weapon, and who is near.
void trace(std::FILE* to, std::uint32_t frame, World& world, const char* why)
{
    const Player& hero = world.hero();
    std::fprintf(to, "%6u %-6s hero (%.0f, %.0f) v (%.1f, %.1f) health %.0f weapon %d ammo %d |", frame, why, hero.x,
                 hero.y, hero.vx, hero.vy, hero.health, static_cast<int>(hero.currentWeapon->kind()),
                 hero.currentWeapon->ammo);
    for (const auto& enemy : world.enemies())
        if (!enemy->dead && std::abs(enemy->x - hero.x) < 500 && std::abs(enemy->y - hero.y) < 400)
            std::fprintf(to, " %s(%.0f, %.0f)%s", kindName(*enemy).c_str(), enemy->x - hero.x, enemy->y - hero.y,
                         enemy->alerted ? "" : "z");
    for (const auto& bullet : world.bullets())
        if (!bullet->dead && !bullet->resting && (bullet->hurts & HurtsPlayer) && std::abs(bullet->x - hero.x) < 500)
            std::fprintf(to, " shot(%.0f, %.0f; %.1f, %.1f)", bullet->x - hero.x, bullet->y - hero.y, bullet->vx,
                         bullet->vy);
    std::fprintf(to, "\n");
}

}  // namespace

int main(int argc, char** argv)
{
    FlowState flow;
    flow.showMenus = false;
    std::uint32_t seed = 1;
    int limit = 60 * 60 * 10;
    std::string out;
    std::string shots;
    int every = 300;
    int traceEvery = 0;
    std::optional<sf::Vector2f> teleport;
    bool levelGiven = false;
    bool playtester = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--playtester") {
            playtester = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage((option + " needs a value").c_str());
        const std::string value = argv[++i];
        if (option == "--level") {
            levelGiven = true;
            if (value == "credits") {
                flow.creditsMode = true;
                flow.level = creditsLevel;
            } else {
                flow.level = std::atoi(value.c_str());
            }
        } else if (option == "--seed") {
            seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--difficulty") {
            flow.difficulty = std::atoi(value.c_str());
        } else if (option == "--frames") {
            limit = std::atoi(value.c_str());
        } else if (option == "--out") {
            out = value;
        } else if (option == "--teleport") {
            if (i + 1 >= argc)
                return usage("--teleport needs X and Y");
            teleport = sf::Vector2f(std::strtof(value.c_str(), nullptr), std::strtof(argv[++i], nullptr));
        } else if (option == "--trace") {
            traceEvery = std::atoi(value.c_str());
        } else if (option == "--shots") {
            shots = value;
        } else if (option == "--every") {
            every = std::atoi(value.c_str());
        } else {
            return usage(("unknown option " + option).c_str());
        }
    }
    if (!levelGiven || out.empty() || flow.difficulty < 0 || flow.difficulty > 2 || limit <= 0 || every <= 0 ||
        traceEvery < 0)
        return usage("a level, a seed and an output file are needed");

    ReplayRecorder recorder;
    std::string problem;
    if (!recorder.open(out, problem))
        return usage(("cannot write " + out + ": " + problem).c_str());

    // The game's chatter is of no use here.
    std::ostringstream chatter;
    std::streambuf* savedOut = std::cout.rdbuf(chatter.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(chatter.rdbuf());
    silenceSound();
    // Only pictures for --shots need a display; without them the bot runs with none at all.
    graphicsEnabled = !shots.empty();
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    std::uint32_t frames = 0;
    // Drawing changes nothing in the simulation, so a run with pictures records the same replay.
    ProgramRun run(shots.empty() ? ProgramRun::Display::None : ProgramRun::Display::Window);
    if (!shots.empty())
        run.window().create(sf::VideoMode(windowWidth, windowHeight), windowTitle, sf::Style::Close);
    const std::string levelName = flow.creditsMode ? "credits" : std::to_string(flow.level);
    try {
        bossKilled = false;
        LevelRun level(flow, seed);
        level.beginRecording(&recorder);
        Bot bot;
        Playtester person(seed);
        float health = level.world().hero().health;
        while (outcome == LevelRun::Outcome::Running && static_cast<int>(level.frames()) < limit) {
            FrameInput input = playtester ? person.decide(level.world()) : bot.decide(level.world());
            if (teleport && level.frames() == 0) {
                input.keys.push_back({sf::Keyboard::T, false, false, true});
                input.mouse = *teleport;
            }
            outcome = level.recordedStep(input, &recorder);
            if (outcome != LevelRun::Outcome::Running)
                break;
            const float now = level.world().hero().health;
            if (traceEvery > 0 && (now < health || level.frames() % traceEvery == 0))
                trace(stdout, level.frames(), level.world(), now < health ? "hit" : "");
            health = now;
            if (theWindow && level.frames() % every == 0) {
                level.present();
                sf::Texture picture;
                if (picture.create(windowWidth, windowHeight)) {
                    picture.update(*theWindow);
                    const std::string name = shots + "/" + levelName + "-" + std::to_string(level.frames()) + ".png";
                    if (!picture.copyToImage().saveToFile(name))
                        std::fprintf(stderr, "varrok-bot: cannot write %s\n", name.c_str());
                }
            }
        }
        if (outcome == LevelRun::Outcome::Running) {
            // Out of time: the run ends as if the player had walked away.
            FrameInput quit;
            quit.keys.push_back({sf::Keyboard::Escape});
            outcome = level.recordedStep(quit, &recorder);
        }
        level.endRecording(&recorder, outcome);
        frames = level.frames();
        level.tearDown();
    } catch (const std::exception& error) {
        std::cout.rdbuf(savedOut);
        std::cerr.rdbuf(savedErr);
        std::fprintf(stderr, "varrok-bot: %s\n", error.what());
        return 1;
    }
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    const char* ended = outcome == LevelRun::Outcome::Completed ? "completed"
                        : outcome == LevelRun::Outcome::Failed  ? "failed"
                                                                : "not finished";
    std::printf("level %s, seed %u: %s after %u frames\n", levelName.c_str(), seed, ended, frames);
    return outcome == LevelRun::Outcome::Completed ? 0 : 1;
}
