// The hero's running, jumping and falling, on any grid the collision sweep reads: the World and
// the hero step him with it each frame, and the tools that look ahead at his moves (the level
// checker's reachability search, the bot's dodging) step a copy of him with the same code.
#pragma once

#include "world/Collision.h"

namespace heroMotion {

inline constexpr float runSpeed = 10.0f / 3.0f;
inline constexpr float jumpSpeed = 20.0f / 3.0f;
inline constexpr float jumpLift = 2;  // the feet leave the floor at the jump

// The hero's input bits that move him.
enum Keys : int { KeyLeft = 1, KeyRight = 2, KeyJump = 8 };

// What of the hero his motion reads and writes; the game's Player has the same members.
struct Hero {
    float x, y, vx = 0, vy = 0;
    bool inAir = true;
    bool resting = false;  // held still by a closing sequence: no gravity, no move
};

// The World's part of a frame: gravity and the move, then two map sweeps (a wall and a floor in
// one move). He lands on a hit that leaves him not rising, unless the jump key is held.
template <typename Body, typename Grid>
void moveAndLand(Body& hero, int input, const Grid& grid)
{
    if (!hero.resting) {
        hero.vy += gravity;
        hero.x += hero.vx;
        hero.y += hero.vy;
    }
    for (int pass = 0; pass < 2; ++pass) {
        SweepResult hit;
        if (collision::sweepPoint(grid, hero.x, hero.y, hero.vx, hero.vy, hit)) {
            hero.x = hit.x;
            hero.y = hit.y;
            hero.vx = hit.vx;
            hero.vy = hit.vy;
            if (hero.vy < 0.0001f && !(input & KeyJump))
                hero.inAir = false;
        }
    }
}

// The hero's own reading of the jump key; true when he leaves the ground. His gun fires after
// this and before run(): a shot starts from where the jump put him, at his speed of the move.
template <typename Body>
bool takeOff(Body& hero, int input)
{
    if (!(input & KeyJump) || hero.inAir)
        return false;
    hero.vy = -jumpSpeed;
    hero.inAir = true;
    hero.y -= jumpLift;
    return true;
}

// His reading of the running keys: the speed of the next move. Falling puts him in the air.
template <typename Body>
void run(Body& hero, int input)
{
    float speed = 0;
    if (input & KeyLeft)
        speed = -runSpeed;
    if (input & KeyRight)
        speed = runSpeed;
    hero.vx = speed;
    if (hero.vy > 0)
        hero.inAir = true;
}

// One whole frame of the hero as the game steps him, for the tools.
template <typename Body, typename Grid>
void step(Body& hero, int input, const Grid& grid)
{
    moveAndLand(hero, input, grid);
    takeOff(hero, input);
    run(hero, input);
}

}  // namespace heroMotion
