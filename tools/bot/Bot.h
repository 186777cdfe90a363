// A player for levels, for the tests and the replay suite: heads for the exit (or the boss),
// shoots first what would reach him first, leading a moving target, keeps slow heavy
// fighters at a distance, jumps walls and the boss's shots, sets off barrels next to enemies
// and goes back for a drink when he is hurt. It drives a level run through the same input a
// player's hands give.
#pragma once

#include "app/FrameInput.h"

class World;

class Bot {
public:
    // This frame's input for the level as it stands now.
    FrameInput decide(const World& world);

private:
    float lastX_ = 0;
    int stuckFrames_ = 0;  // frames the hero has not got on the way he wanted to go
    int lastMove_ = 0;     // the way he wanted to go last frame: -1, 0 or 1
    bool started_ = false;
};
