#include "app/WindowHints.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A connection of the game's own: the library does not share its. Kept for the run, as the
// hints are set again on every window the game makes.
::Display* display()
{
    static ::Display* connection = XOpenDisplay(nullptr);
    return connection;
}

}  // namespace

void setSmallestWindowSize(sf::WindowHandle window, unsigned width, unsigned height)
{
    ::Display* connection = display();
    if (!connection || !window)
        return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    // The hints the library set stay; only the smallest size is added.
    long supplied = 0;
    if (!XGetWMNormalHints(connection, window, hints, &supplied))
        hints->flags = 0;
    hints->flags |= PMinSize;
    hints->min_width = static_cast<int>(width);
    hints->min_height = static_cast<int>(height);
    XSetWMNormalHints(connection, window, hints);
    XFree(hints);
    XFlush(connection);
}
