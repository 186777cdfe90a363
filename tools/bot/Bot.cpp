#include "Bot.h"

#include "world/World.h"

#include <cmath>

namespace {

constexpr float sight = 700;  // pixels; farther enemies are left alone

}  // namespace

FrameInput Bot::decide(const World& world)
{
    const Player& hero = *world.player_;
    if (!started_) {
        lastX_ = hero.x;
        started_ = true;
    }
    stuckFrames_ = hero.x - lastX_ < 0.5f ? stuckFrames_ + 1 : 0;
    lastX_ = hero.x;

    const Enemy* nearest = nullptr;
    float best = sight;
    for (const auto& enemy : world.enemies_) {
        const float distance = std::hypot(enemy->x - hero.x, enemy->y - hero.y);
        if (!enemy->dead && distance < best) {
            best = distance;
            nearest = enemy.get();
        }
    }
    FrameInput input;
    input.held = InputRight | (stuckFrames_ >= 3 && !hero.inAir ? InputJump : 0) | (nearest ? InputFire : 0);
    input.mouse = nearest ? sf::Vector2f(nearest->x, nearest->y - 40) : sf::Vector2f(hero.x + 300, hero.y - 40);
    return input;
}
