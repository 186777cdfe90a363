// The hero's running, jumping and falling as the World and the hero step them each frame, on
// any grid the collision sweep reads: for tools that look ahead at his moves (the level
// checker's reachability search, the bot's dodging).
#pragma once

#include "world/Collision.h"

namespace heroMotion {

inline constexpr float runSpeed = 10.0f / 3.0f;
inline constexpr float jumpSpeed = 20.0f / 3.0f;
inline constexpr float gravity = 1.0f / 6.0f;
inline constexpr float jumpLift = 2;  // the feet leave the floor at the jump

// The hero's input bits that move him.
enum Keys : int { KeyLeft = 1, KeyRight = 2, KeyJump = 8 };

struct Hero {
    float x, y, vx = 0, vy = 0;
    bool inAir = true;
};

// One frame: gravity and the move, two map sweeps (a wall and a floor in one move), then the
// hero's own reading of his keys.
template <typename Grid>
void step(Hero& hero, int input, const Grid& grid)
{
    hero.vy += gravity;
    hero.x += hero.vx;
    hero.y += hero.vy;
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
    float speed = 0;
    if (input & KeyLeft)
        speed = -runSpeed;
    if (input & KeyRight)
        speed = runSpeed;
    if ((input & KeyJump) && !hero.inAir) {
        hero.vy = -jumpSpeed;
        hero.inAir = true;
        hero.y -= jumpLift;
    }
    hero.vx = speed;
    if (hero.vy > 0)
        hero.inAir = true;
}

}  // namespace heroMotion
