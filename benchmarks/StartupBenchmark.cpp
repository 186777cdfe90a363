// Start-up as the player waits for it: from starting the game to its first logo frame on the
// screen (the real executable in the data directory, watched from outside through the X
// server), and from a level's start to its first frame (set-up, one step, one presented frame,
// in this process: first with nothing loaded yet, then again with the pictures cached).
// Run it under Xvfb with an 800 × 600 screen, like the game here.
//
//   StartupBenchmark [GAME]   GAME: another build of the game to start in the data directory
//   StartupBenchmark --first-picture RUNS COMMAND [ARGS...]
//                             any program (a peer of the game's): seconds from its start to its first
//                             picture, RUNS times, in the game's data directory; nothing else
#include "app/ProgramRun.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/Window.h"

#include <SFML/System/Clock.hpp>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Anything but black in the middle of the screen, where every logo shows.
bool somethingShown(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    const int left = DisplayWidth(display, screen) / 2 - 100, top = DisplayHeight(display, screen) / 2 - 50;
    XImage* image = XGetImage(display, root, left, top, 200, 100, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool shown = false;
    for (int y = 0; y < image->height && !shown; y += 2)
        for (int x = 0; x < image->width && !shown; x += 2)
            shown = (XGetPixel(image, x, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return shown;
}

// Seconds from starting the program to its first picture; negative if none came within 10 s.
double firstPicture(Display* display, const std::vector<std::string>& command)
{
    // A black screen to start from: the server's own background pattern is not.
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, root);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> arguments;
        for (const std::string& argument : command)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    double seconds = -1;
    while (Clock::now() - start < std::chrono::seconds(10)) {
        if (somethingShown(display)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return seconds;
}

// Seconds from a level's set-up to its first frame on the screen.
double levelStart(int number)
{
    sf::Clock clock;
    FlowState flow;
    flow.level = number;
    LevelRun level(flow, 7);
    FrameInput input;
    input.mouse = theWindow->mapPixelToCoords({650, 280}, level.levelView());
    level.step(input);
    level.present();
    return clock.getElapsedTime().asSeconds();
}

}  // namespace

// The program's first pictures, `runs` times, summed up in a line; false if one showed nothing.
bool reportFirstPictures(const char* what, const std::vector<std::string>& command, int runs)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display: run it under xvfb-run\n");
        return false;
    }
    std::vector<double> pictures;
    for (int run = 0; run < runs; ++run) {
        const double seconds = firstPicture(display, command);
        if (seconds < 0) {
            std::fprintf(stderr, "%s showed nothing\n", command[0].c_str());
            XCloseDisplay(display);
            return false;
        }
        pictures.push_back(seconds);
    }
    XCloseDisplay(display);
    std::printf("%-40s median %6.3f s   fastest %6.3f s   slowest %6.3f s   (%zu runs)\n", what, median(pictures),
                *std::min_element(pictures.begin(), pictures.end()),
                *std::max_element(pictures.begin(), pictures.end()), pictures.size());
    return true;
}

int main(int argc, char** argv)
{
    if (argc > 3 && std::string(argv[1]) == "--first-picture") {
        std::filesystem::current_path(VARROK_DATA_DIR);
        return reportFirstPictures("start to the first picture", std::vector<std::string>(argv + 3, argv + argc),
                                   std::max(1, std::atoi(argv[2])))
                   ? 0
                   : 1;
    }
    const std::string game = argc > 1 ? std::filesystem::absolute(argv[1]).string() : VARROK_DATA_DIR "/varrok";
    std::filesystem::current_path(VARROK_DATA_DIR);
    if (!reportFirstPictures("start to the first logo frame", {game}, 7))
        return 1;

    fullscreen = false;
    ProgramRun run(ProgramRun::Display::Window);
    run.openGameWindow();
    std::printf("%-40s %6.3f s\n", "level 1 start to first frame, cold", levelStart(1));
    std::printf("%-40s %6.3f s\n", "level 2 start to first frame, cold", levelStart(2));
    std::vector<double> again;
    for (int run = 0; run < 5; ++run)
        again.push_back(levelStart(1));
    std::printf("%-40s median %6.3f s\n", "level 1 start to first frame, again", median(again));
    return 0;
}
