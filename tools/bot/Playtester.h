// A player with a person's limits, for measuring how hard the levels are: the bot's judgement
// with hands that act a quarter of a second after the eyes see (he moves, jumps and fires on
// what he saw then), an aim that follows its target but wanders off the mark, jumps that come
// a little late, and a pause at the edge of every gap before he crosses.
#pragma once

#include "Bot.h"

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <utility>

struct HumanLimits {
    int reactionFrames = 15;    // from seeing to acting: 250 ms
    float aimWander = 4;        // degrees: how far the aim drifts from where he means it, typically
    int aimWanderFrames = 40;   // how long a drift lasts, roughly
    float aimTremor = 1.5f;     // degrees: the shake on top of the drift, new every frame
    int jumpLateness = 5;       // frames: a jump reaches the keys up to this much later than he means it
    int pauseShortest = 10;     // frames he stands at the edge of a gap before he goes on
    int pauseLongest = 36;
    float pauseNearest = 6;     // pixels: how close to the edge he comes before he stops
    float pauseFarthest = 30;
};

class Playtester {
public:
    // The seed makes his mistakes; the same seed and level play the same every time.
    explicit Playtester(std::uint32_t seed, const HumanLimits& limits = {});

    // This frame's input: what he decided a reaction time ago.
    FrameInput decide(const World& world);

private:
    // The edge of a gap in the way he is going, as its block; none when the ground goes on.
    bool gapAhead(const World& world, float x, float y, int direction, float distance,
                  std::pair<int, int>& edge) const;
    float aimError();

    Bot bot_;
    HumanLimits limits_;
    std::mt19937 dice_;
    std::deque<FrameInput> hands_;  // decided and on the way to the keys; the front is this frame's
    float wander_ = 0;              // degrees
    int jumpIn_ = -1;               // frames until a jump he means reaches the keys; -1 for none
    int pause_ = 0;                 // frames left standing at an edge
    float pauseAt_ = 0;             // how close he comes to the next edge
    std::set<std::pair<int, int>> edgesPaused_;  // he stops at each gap once
};
