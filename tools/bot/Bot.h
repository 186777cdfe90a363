// A simple player for levels: runs right, jumps when something stops him, and shoots at the
// nearest enemy in sight. It drives a level run through the same input a player's hands give.
#pragma once

#include "app/FrameInput.h"

class World;

class Bot {
public:
    // This frame's input for the level as it stands now.
    FrameInput decide(const World& world);

private:
    float lastX_ = 0;
    int stuckFrames_ = 0;
    bool started_ = false;
};
