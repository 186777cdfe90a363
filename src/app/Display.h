// Whether there is a display to open the game's window on. The media library ends the process
// without a word when it cannot reach one, so the game asks first.
#pragma once

#include <optional>
#include <string>

struct _XDisplay;

// A connection of the game's own to the display, held for as long as the object lives: a
// server that resets when its last client leaves (xvfb-run, a bare xinit) would otherwise reset
// between the check and the window's own connection, or while the window is made anew, and the
// media library's connection would then fail and end the game.
class DisplayConnection {
public:
    DisplayConnection();
    ~DisplayConnection();

    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Nothing when the display could be reached; otherwise what is wrong, in one line.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    _XDisplay* display_ = nullptr;
    std::optional<std::string> problem_;
};
