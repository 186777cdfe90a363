#include "Playtester.h"

#include "actors/Player.h"
#include "world/HeroMotion.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float block = blockSize;
constexpr float degrees = 3.14159265f / 180;

bool footing(const Map& map, int col, int row)
{
    if (col < 0 || col >= map.width() || row < 0 || row >= map.height())
        return true;
    return isSolid(map.block(col, row).type);
}

int moveOf(int held)
{
    return (held & InputRight) ? 1 : ((held & InputLeft) ? -1 : 0);
}

sf::Vector2f turned(sf::Vector2f point, sf::Vector2f around, float angle)
{
    const sf::Vector2f d = point - around;
    const float c = std::cos(angle), s = std::sin(angle);
    return around + sf::Vector2f(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace

Playtester::Playtester(std::uint32_t seed, const HumanLimits& limits) : limits_(limits), dice_(seed)
{
    pauseAt_ = std::uniform_real_distribution<float>(limits_.pauseNearest, limits_.pauseFarthest)(dice_);
}

bool Playtester::gapAhead(const World& world, float x, float y, int direction, float distance,
                          std::pair<int, int>& edge) const
{
    const Map& map = world.map();
    const int floorRow = static_cast<int>((y + 1) / block);
    const int col = static_cast<int>((x + direction * distance) / block);
    // A step down of one block is walked; deeper, or no ground at all, is a gap.
    if (footing(map, col, floorRow) || footing(map, col, floorRow + 1))
        return false;
    edge = {col, floorRow};
    return true;
}

float Playtester::aimError()
{
    std::normal_distribution<float> normal(0, 1);
    const float pull = 1.0f / static_cast<float>(limits_.aimWanderFrames);
    wander_ += -wander_ * pull + limits_.aimWander * std::sqrt(2 * pull) * normal(dice_);
    return (wander_ + limits_.aimTremor * normal(dice_)) * degrees;
}

FrameInput Playtester::decide(const World& world)
{
    const Player& hero = world.hero();
    // Until his first decisions reach the keys, they stand idle.
    std::vector<int> queued(std::max(0, limits_.reactionFrames - static_cast<int>(hands_.size())), 0);
    for (const FrameInput& input : hands_)
        queued.push_back(input.held);
    FrameInput meant = bot_.decide(world, queued);

    const heroMotion::Hero then = afterQueued(world, queued);

    constexpr int moves = InputLeft | InputRight | InputJump;
    const int move = moveOf(meant.held);
    std::pair<int, int> edge;
    if (pause_ > 0) {
        --pause_;
        meant.held &= ~moves;
        jumpIn_ = -1;
    } else if (!then.inAir && move != 0 && gapAhead(world, then.x, then.y, move, pauseAt_, edge) &&
               edgesPaused_.insert(edge).second) {
        pause_ = std::uniform_int_distribution<int>(limits_.pauseShortest, limits_.pauseLongest)(dice_);
        pauseAt_ = std::uniform_real_distribution<float>(limits_.pauseNearest, limits_.pauseFarthest)(dice_);
        meant.held &= ~moves;
        jumpIn_ = -1;
    } else {
        // A jump he means goes to the keys a few frames late, whatever he decides meanwhile.
        const bool jump = (meant.held & InputJump) != 0;
        meant.held &= ~InputJump;
        if (jump && jumpIn_ < 0)
            jumpIn_ = std::uniform_int_distribution<int>(0, limits_.jumpLateness)(dice_);
        if (jumpIn_ == 0)
            meant.held |= InputJump;
        if (jumpIn_ >= 0)
            --jumpIn_;
    }

    // His eyes stay on what he aims at as it moves; only the wander and the shake pull the
    // pointer off it. Whether he fires, like where he goes, follows what he saw a reaction ago.
    const sf::Vector2f aim = turned(meant.mouse, hero.gunSprite.getPosition(), aimError());
    hands_.push_back(meant);
    FrameInput now;
    if (static_cast<int>(hands_.size()) > limits_.reactionFrames) {
        now = std::move(hands_.front());
        hands_.pop_front();
    }
    // Until then he has not taken the level in yet, and stands.
    now.mouse = aim;
    return now;
}
