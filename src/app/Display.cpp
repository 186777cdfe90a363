#include "app/Display.h"

#include <X11/Xlib.h>

#include <cstdlib>

std::optional<std::string> displayProblem()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return "no display to open the game's window on (DISPLAY is not set)";
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::string("no display to open the game's window on (cannot open display ") + name + ")";
    XCloseDisplay(display);
    return std::nullopt;
}
