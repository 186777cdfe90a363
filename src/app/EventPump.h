// The one way every loop that owns the window reads its events. The rules all loops share are
// applied here: a close request (or a signal to end) closes the window, Alt+Return switches
// full-screen mode, a resized window gets its picture fitted again, and the window's focus is
// followed. Each screen still runs its own loop and decides what the remaining events mean.
#pragma once

#include <SFML/Window/Event.hpp>

#include <optional>

namespace EventPump {

// The next event the loop has to handle, or nothing when none is pending or the window is
// closed. Alt+Return is handled here and never returned. A close request closes the window and
// comes back as a Closed event; the loop should stop reading then. Focus changes come back too.
std::optional<sf::Event> next();

// Reads and drops every pending event, for a screen that ignores input. A close request among
// them is kept and takes effect at the next call of next(); a signal to end closes at once.
void discardAll();

// Whether the window has the keyboard: keys and buttons held count only then.
bool windowFocused();

// After the window is (re)made.
void resetFocus();

// Whether the pads' buttons come as the keys they stand for on the screens (A as Space, B as
// Escape...): on, but while a level reads the pads itself.
void setPadsAsKeys(bool on);

// Whether the event next() returned last came from a pad.
bool lastFromPad();

}  // namespace EventPump
