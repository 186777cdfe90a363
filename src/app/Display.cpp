/*
 * Opens a display connection on construction, or keeps one line saying why it could not, and
 * closes it on destruction.
 */
#include "app/Display.h"

#include "app/Translate.h"

#include <X11/Xlib.h>

#include <cstdlib>

DisplayConnection::DisplayConnection()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        problem_ = _("no display to open the game's window on (DISPLAY is not set)");
        return;
    }
    // Given null, Xlib takes the name from DISPLAY itself, the variable checked above.
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        problem_ = formatted(_("no display to open the game's window on (cannot open display %s)"), name);
}

DisplayConnection::~DisplayConnection()
{
    if (display_)
        XCloseDisplay(display_);
}
