// A player for levels, for the tests and the replay suite: heads for the exit (or the boss),
// shoots first what would reach him first, leading a moving target, keeps slow heavy
// fighters at a distance, jumps walls and the boss's shots, sets off barrels next to enemies
// and goes back for a drink when he is hurt. It drives a level run through the same input a
// player's hands give.
#pragma once

#include "app/FrameInput.h"
#include "world/HeroMotion.h"

#include <span>

class World;

// Where the keys already on their way to the hands take the hero.
heroMotion::Hero afterQueued(const World& world, std::span<const int> queued);

class Bot {
public:
    // This frame's input for the level as it stands now.
    FrameInput decide(const World& world);

    // The same for hands that act later than the eyes see: `queued` holds the held keys already
    // decided for the frames before this decision takes effect, this frame's first. He plans
    // from where they will have taken the hero: the jumps over pits, and the dodges, which can
    // only begin once they have passed.
    FrameInput decide(const World& world, std::span<const int> queued);

private:
    float lastX_ = 0;
    int stuckFrames_ = 0;  // frames the hero has not got on the way he was going
    int appliedMove_ = 0;  // the way the keys took him last frame: -1, 0 or 1
    bool started_ = false;
};
