#include "Bot.h"

#include "actors/ExplosiveBarrel.h"
#include "actors/KindTable.h"
#include "actors/PowerUps.h"
#include "enemies/DarkGuild.h"
#include "map/Catalogue.h"
#include "world/HeroMotion.h"
#include "world/MapGrid.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr float block = blockSize;
constexpr float never = std::numeric_limits<float>::max();
constexpr float heroHalfWidth = 9;
constexpr float heroHeight = 50;
constexpr int lookAhead = 92;  // frames the dodging looks ahead: a jump and then some

// What the bot makes of each weapon, in the order of WeaponKind.
struct WeaponUse {
    WeaponKind kind;
    float damage;  // per shot on one body
    float speed;   // of the shot, px per frame; 0: the hit is there at once
    float range;   // how far a shot carries, px
    bool lobbed;   // falls as it flies
};
// clang-format off
constexpr WeaponUse weaponUses[] = {
    //  kind                       damage  speed      range  lobbed
    {   WeaponKind::Plasma,        75,     50.0f / 3, 390,   false},
    {   WeaponKind::FireBlaster,   175,    6.25f,     190,   false},
    {   WeaponKind::Smoker,        875,    0,         200,   false},  // three hit squares along the aim, at once
    {   WeaponKind::Cannon,        1000,   10,        520,   true},
    {   WeaponKind::DeathSpreader, 110,    50.0f / 3, 390,   false},  // one or two of its fan of three in a body
};
static_assert(rowsInKindOrder(weaponUses), "the bot's weapon rows must be in the order of WeaponKind");
// clang-format on

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

int sign(float value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Rock at a point: a solid block or below a slope's surface; outside the map counts as rock.
bool solidAt(const Map& map, sf::Vector2f at)
{
    if (at.x < 0 || at.y < 0)
        return true;
    const int col = static_cast<int>(at.x / block), row = static_cast<int>(at.y / block);
    if (col >= map.width() || row >= map.height())
        return true;
    const float fx = std::fmod(at.x, block), fy = std::fmod(at.y, block);
    return collision::insideBlockShape(map.block(col, row).type, fx, fy);
}

// Whether a straight shot from `from` towards `to` gets there before the map stops it: the
// shot flies as the World moves it, one step a frame swept through the blocks.
bool shotGetsThrough(const Map& map, sf::Vector2f from, sf::Vector2f to, float speed)
{
    const sf::Vector2f d = to - from;
    const float distance = length(d);
    if (distance < 1)
        return true;
    const sf::Vector2f velocity = d * (std::max(speed, 8.0f) / distance);
    const MapGrid grid{map};
    sf::Vector2f at = from;
    SweepResult hit;
    for (float travelled = 0; travelled < distance - 12; travelled += length(velocity)) {
        at += velocity;
        if (collision::sweepPoint(grid, at.x, at.y, velocity.x, velocity.y, hit))
            return false;
    }
    return true;
}

bool footing(const Map& map, int col, int row)
{
    if (col < 0 || col >= map.width() || row < 0 || row >= map.height())
        return true;
    return isSolid(map.block(col, row).type);
}

// A narrow, shallow pit right ahead of a hero standing at (x, y), with footing on its far
// side no more than a block higher: worth jumping rather than dropping into. A deep drop is
// the way on and is taken.
bool pitAhead(const Map& map, float x, float y, int direction)
{
    const int floorRow = static_cast<int>((y + 1) / block);
    const int col = static_cast<int>((x + direction * 16.0f) / block);
    if (footing(map, col, floorRow))
        return false;
    if (!footing(map, col, floorRow + 1) && !footing(map, col, floorRow + 2))
        return false;
    for (int step = 1; step <= 3; ++step) {
        const int far = col + direction * step;
        if (footing(map, far, floorRow) && !footing(map, far, floorRow - 1))
            return true;
        if (footing(map, far, floorRow - 1) && !footing(map, far, floorRow - 2))
            return true;
    }
    return false;
}

// The top of the first footing at or below a point: where the hero stands, or lands if he drops
// straight down.
float groundBelow(const Map& map, float x, float y)
{
    const int col = static_cast<int>(x / block);
    for (int row = static_cast<int>(y / block); row < map.height(); ++row)
        if (footing(map, col, row))
            return row * block;
    return y;
}

// No footing right ahead of a hero standing at (x, y): a step forward drops him.
bool ledgeAhead(const Map& map, float x, float y, int direction)
{
    const int floorRow = static_cast<int>((y + 1) / block);
    return !footing(map, static_cast<int>((x + direction * 12.0f) / block), floorRow);
}

// A wall between an enemy and the hero, higher than the enemy can jump: it cannot walk up to him.
bool wayBarred(const Map& map, const Enemy& enemy, float heroX)
{
    const float jumpHeight = enemy.canJump ? enemy.jumpSpeed * enemy.jumpSpeed / (2 * gravity) : 0.0f;
    const int climb = static_cast<int>(jumpHeight / block);
    const int row = static_cast<int>((enemy.y - 1) / block);
    const int from = static_cast<int>(enemy.x / block), to = static_cast<int>(heroX / block);
    const int direction = to > from ? 1 : -1;
    for (int col = from + direction; col != to + direction && to != from; col += direction) {
        int wall = 0;
        while (wall <= climb && row - wall >= 0 && col >= 0 && col < map.width() &&
               map.block(col, row - wall).type == BlockType::solid)
            ++wall;
        if (wall > climb)
            return true;
    }
    return false;
}

sf::Vector2f centreOf(const CollidableEntity& entity)
{
    return {entity.x + (entity.boxLeft + entity.boxRight) / 2, entity.y + (entity.boxTop + entity.boxBottom) / 2};
}

// Where to point so that a straight shot from `muzzle`, which also carries the hero's own
// velocity, meets a target moving at `velocity`.
sf::Vector2f leadPoint(sf::Vector2f muzzle, sf::Vector2f target, sf::Vector2f velocity, sf::Vector2f heroVelocity,
                       const WeaponUse& use)
{
    if (use.speed == 0)
        return target;
    const sf::Vector2f relative = velocity - heroVelocity;
    sf::Vector2f aim = target;
    for (int i = 0; i < 4; ++i) {
        const float time = std::min(40.0f, std::max(0.0f, (length(aim - muzzle) - 22) / use.speed));
        aim = target + relative * time;
    }
    return aim;
}

// The flatter of the two throws that carry a lobbed shot from `muzzle` to `target`; the
// steepest useful one when it cannot reach.
sf::Vector2f lobPoint(sf::Vector2f muzzle, sf::Vector2f target, float speed)
{
    const float across = std::max(1.0f, std::abs(target.x - muzzle.x));
    const float up = muzzle.y - target.y;
    const float a = gravity * across * across / (2 * speed * speed);
    const float discriminant = across * across - 4 * a * (up + a);
    const float slope = discriminant < 0 ? 1.0f : (across - std::sqrt(discriminant)) / (2 * a);
    const float direction = target.x >= muzzle.x ? 1.0f : -1.0f;
    return muzzle + sf::Vector2f(direction, -slope) * 100.0f;
}

// One enemy as the bot sizes it up.
struct Foe {
    const Enemy* enemy;
    sf::Vector2f centre;
    float dx, dy;      // from the hero's feet to its feet
    float keep;        // how far to keep it off, horizontally
    float urgency;     // frames to spare before it strikes, less the frames it takes to kill
    bool boss;
    bool inSight;      // a shot can get to it
    bool nearLevel;    // on about the hero's level, where its blows can reach him
};

struct Shot {
    sf::Vector2f point;
    float priority = never;  // lower first
};

// An enemy's shot in flight and where it will be frame by frame, until the map or its time
// stops it.
struct ShotPath {
    const Bullet* shot;
    std::vector<sf::Vector2f> at;  // [0] is one frame from now
};

ShotPath pathOf(const Map& map, const Bullet& bullet, int frames)
{
    ShotPath path{&bullet, {}};
    const auto* enemyShot = dynamic_cast<const EnemyBullet*>(&bullet);
    const bool stoppedByMap = !enemyShot || enemyShot->diesOnMap;
    for (int frame = 1; frame <= std::min(frames, bullet.lifetime); ++frame) {
        const sf::Vector2f at(bullet.x + bullet.vx * frame, bullet.y + bullet.vy * frame);
        if (stoppedByMap && solidAt(map, at))
            break;
        path.at.push_back(at);
    }
    return path;
}

// With a few pixels to spare all round, so that a dodge that clears in the plan clears in play.
bool boxesOverlap(const Bullet& bullet, sf::Vector2f at, const heroMotion::Hero& hero)
{
    constexpr float spare = 6;
    return at.x + bullet.boxRight > hero.x - heroHalfWidth - spare &&
           at.x + bullet.boxLeft < hero.x + heroHalfWidth + spare &&
           at.y + bullet.boxBottom > hero.y - heroHeight - spare && at.y + bullet.boxTop < hero.y + spare;
}

// A way to hold the keys for the next frames: a direction, and a jump at some frame or none.
struct KeyPlan {
    int move;
    int jumpAt;  // frame of the jump, counted from 1; 0 for none
};

heroMotion::Hero motionOf(const Player& player)
{
    return {player.x, player.y, player.vx, player.vy, player.inAir};
}

// The first frame at which the enemies' shots in flight would hit the hero if he followed the
// plan once the queued keys have passed, or `never`.
float firstHit(const World& world, const Player& player, KeyPlan plan, const std::vector<ShotPath>& shots,
               std::span<const int> queued)
{
    heroMotion::Hero hero = motionOf(player);
    const MapGrid grid{world.map()};
    const int keys = plan.move < 0 ? heroMotion::KeyLeft : (plan.move > 0 ? heroMotion::KeyRight : 0);
    const int lag = static_cast<int>(queued.size());
    for (int frame = 1; frame <= lag + lookAhead; ++frame) {
        const int planned = frame - lag;
        const int held = planned <= 0 ? queued[frame - 1] : (planned == plan.jumpAt ? keys | heroMotion::KeyJump : keys);
        heroMotion::step(hero, held, grid);
        if (frame <= player.invulnerable)
            continue;
        for (const ShotPath& path : shots)
            if (frame <= static_cast<int>(path.at.size()) && boxesOverlap(*path.shot, path.at[frame - 1], hero))
                return static_cast<float>(frame);
    }
    return never;
}

// The plan that keeps the hero clear of the shots in flight: the wanted one if it does, else
// the first clear one of the wanted way, standing and the other way, each without a jump and
// then with a jump timed a little before the last moment that still clears; if none is clear,
// the wanted one unless another is hit much later.
KeyPlan dodge(const World& world, const Player& hero, KeyPlan wanted, const std::vector<ShotPath>& shots,
              std::span<const int> queued, bool inAirThen)
{
    const float wantedHit = firstHit(world, hero, wanted, shots, queued);
    if (wantedHit == never)
        return wanted;
    KeyPlan best = wanted;
    float bestHit = 0;
    auto consider = [&](KeyPlan plan) {
        const float hit = firstHit(world, hero, plan, shots, queued);
        if (hit > bestHit) {
            bestHit = hit;
            best = plan;
        }
        return hit == never;
    };
    const int other = wanted.move == 0 ? (hero.facing == 0 ? 1 : -1) : -wanted.move;
    for (int move : {wanted.move, 0, other}) {
        if (consider({move, 0}))
            return best;
        for (int jumpAt = inAirThen ? 0 : lookAhead - 12; jumpAt >= 1; --jumpAt) {
            if (!consider({move, jumpAt}))
                continue;
            // Not the very last moment: a shot that passes under him early in the jump leaves
            // him up there for the next one, and back on his feet in time for the one after.
            const KeyPlan earlier{move, std::max(1, jumpAt - 9)};
            return firstHit(world, hero, earlier, shots, queued) == never ? earlier : best;
        }
    }
    // A hit he cannot escape leaves him safe for a while anyway: going on as wanted is worth
    // more than putting it off a little.
    return bestHit >= wantedHit + 20 ? best : wanted;
}

int moveKeys(int move)
{
    return move < 0 ? InputLeft : (move > 0 ? InputRight : 0);
}

// The way held keys take the hero; right wins when both are held, as in the game.
int moveOf(int held)
{
    return (held & InputRight) ? 1 : ((held & InputLeft) ? -1 : 0);
}

// Every living enemy, sized up against the weapon in the hero's hands.
std::vector<Foe> sizeUp(const World& world, const WeaponUse& use, sf::Vector2f gun)
{
    const Player& hero = world.hero();
    const Map& map = world.map();
    const float ground = hero.inAir ? groundBelow(map, hero.x, hero.y) : hero.y;
    std::vector<Foe> foes;
    for (const auto& enemy : world.enemies()) {
        if (enemy->dead)
            continue;
        Foe foe;
        foe.enemy = enemy.get();
        foe.centre = centreOf(*enemy);
        foe.dx = enemy->x - hero.x;
        foe.dy = enemy->y - hero.y;
        foe.boss = dynamic_cast<const DarkGuild*>(enemy.get()) != nullptr;
        const float distance = length(foe.centre - gun);
        foe.inSight = distance < use.range && (use.lobbed || shotGetsThrough(map, gun, foe.centre, use.speed));
        // Where its blows reach him on his ground, or it walks straight up to him.
        const float level = std::abs(enemy->y - ground);
        foe.nearLevel = (level <= enemy->attackRange + 12 || level < 40) && !wayBarred(map, *enemy, hero.x);
        // Its blow lands this far from it; a few pixels more for the jitter of its reach.
        const float strike = enemy->reach + enemy->hitSize / 2 + heroHalfWidth + 6;
        const float shots = std::ceil(enemy->health / use.damage);
        const float killTime = shots * static_cast<float>(hero.currentWeapon->fireDelay) +
                               (use.speed > 0 ? distance / use.speed : 0);
        foe.keep = strike + enemy->moveSpeed * (killTime + 12);
        const float approach = enemy->alerted ? enemy->moveSpeed : 0.0f;
        const float toStrike =
            foe.nearLevel && approach > 0 ? std::max(0.0f, std::abs(foe.dx) - strike) / approach : 1000.0f;
        foe.urgency = toStrike - killTime;
        foes.push_back(foe);
    }
    return foes;
}

// Whatever would reach him first, then the boss, then the nearest; a barrel beside an enemy
// beats shooting the enemy itself.
Shot chooseShot(const World& world, const std::vector<Foe>& foes, const WeaponUse& use, sf::Vector2f gun)
{
    const Player& hero = world.hero();
    Shot shot;
    for (const Foe& foe : foes) {
        if (!foe.inSight)
            continue;
        const float priority = foe.boss ? 400.0f : foe.urgency + std::abs(foe.dx) / 10;
        if (priority < shot.priority) {
            const sf::Vector2f velocity(foe.enemy->vx, foe.enemy->inAir ? foe.enemy->vy : 0.0f);
            shot.point = use.lobbed ? lobPoint(gun, foe.centre, use.speed)
                                    : leadPoint(gun, foe.centre, velocity, {hero.vx, hero.vy}, use);
            shot.priority = priority;
        }
    }
    for (const auto& thing : world.barrels()) {
        const auto* barrel = dynamic_cast<const ExplosiveBarrel*>(thing.get());
        if (!barrel || barrel->dead)
            continue;
        const sf::Vector2f at(barrel->x, barrel->y);
        const float distance = length(at - gun);
        if (distance < 200 || distance > use.range || use.lobbed || !shotGetsThrough(world.map(), gun, at, use.speed))
            continue;
        for (const Foe& foe : foes) {
            const float priority = foe.urgency + std::abs(foe.dx) / 10 - 30;
            if (!foe.boss && length(foe.centre - at) < 90 && priority < shot.priority) {
                shot.point = at;
                shot.priority = priority;
            }
        }
    }
    return shot;
}

// Where melee fighters let him go, given where he wants to: -1, 0 or 1.
int meleeMove(const World& world, const std::vector<Foe>& foes, int move, bool& pressed)
{
    const Player& hero = world.hero();
    float pressureLeft = 0, pressureRight = 0;
    bool holdBack = false;
    for (const Foe& foe : foes) {
        const float distance = std::abs(foe.dx);
        // Below, just past the edge he stands at: stepping down would land him beside it.
        if (!foe.boss && !hero.inAir && foe.dy > 40 && foe.dy < 200 && foe.dx * move > 0 && distance < foe.keep &&
            ledgeAhead(world.map(), hero.x, hero.y, move))
            holdBack = true;
        if (foe.boss || !foe.nearLevel)
            continue;
        if (foe.enemy->alerted && distance < foe.keep) {
            float& pressure = foe.dx < 0 ? pressureLeft : pressureRight;
            pressure = std::max(pressure, 1 - distance / foe.keep);
        }
        // Ahead and in reach of a shot: let it come while shooting, rather than walk into it.
        if (foe.dx * move > 0 && distance < foe.keep + 60 && foe.inSight)
            holdBack = true;
    }
    pressed = pressureLeft > 0 || pressureRight > 0;
    if (pressed)
        return pressureLeft > pressureRight ? 1 : -1;
    return holdBack ? 0 : move;
}

// Where to stand against the DarkGuild.
int bossMove(const World& world, const Foe& boss)
{
    const Player& hero = world.hero();
    const Map& map = world.map();
    const int toward = boss.dx > 0 ? 1 : -1;
    const float distance = std::abs(boss.dx);
    if (!boss.nearLevel) {
        // He cannot get at him up here (or down there): shoot from where a shot gets through,
        // without stepping down to him.
        const int move = boss.inSight ? 0 : toward;
        return move != 0 && std::abs(boss.dy) > 40 && ledgeAhead(map, hero.x, hero.y, move) ? 0 : move;
    }
    const bool casting = boss.enemy->currentAnimation == AnimCast;
    if (casting) {
        // If this spell takes him to the hero, he lands at the place nearest the hero.
        std::optional<sf::Vector2f> landing;
        float nearest = never;
        for (const MapEntity& record : map.entities()) {
            const float squared = (record.x - hero.x) * (record.x - hero.x) + (record.y - hero.y) * (record.y - hero.y);
            if (record.type == SpecialEntity && record.what == WhatBossTeleporterLocation && squared < nearest) {
                nearest = squared;
                landing = sf::Vector2f(record.x, record.y);
            }
        }
        if (landing && std::abs(landing->x - hero.x) < 160)
            return landing->x > hero.x ? -1 : 1;
    }
    // Keep him at the far end of a shot's reach, never where his blow lands; while he gathers a
    // spell, going away, so that his rings come slower and far enough apart to be jumped one
    // after the other.
    if (casting || distance < 200)
        return -toward;
    return distance > 340 || !boss.inSight ? toward : 0;
}

// Towards a drink within reach when hurt, a longer way back when badly hurt; 0 when there is none.
int drinkMove(const World& world)
{
    const Player& hero = world.hero();
    const float reach = hero.health < 55 ? 700.0f : 250.0f;
    float best = reach;
    int move = 0;
    for (const auto& powerUp : world.powerUps()) {
        const auto* item = dynamic_cast<const TablePowerUp*>(powerUp.get());
        if (!item || item->dead || item->stats.heal <= 0 || !item->canPickUp(hero))
            continue;
        const float dx = item->x - hero.x;
        if (std::abs(dx) < best && std::abs(item->y - (hero.y - 30)) < 80) {
            best = std::abs(dx);
            move = sign(dx);
        }
    }
    return move;
}

// The enemies' shots in flight that pass within reach of where he can run and jump to in the
// next `frames`.
std::vector<ShotPath> shotsAtHim(const World& world, int frames)
{
    const Player& hero = world.hero();
    std::vector<ShotPath> danger;
    for (const auto& bullet : world.bullets()) {
        if (bullet->dead || bullet->resting || !(bullet->hurts & HurtsPlayer))
            continue;
        ShotPath path = pathOf(world.map(), *bullet, frames);
        const float reach = heroMotion::runSpeed * frames + 60;
        if (std::any_of(path.at.begin(), path.at.end(), [&](sf::Vector2f at) {
                return std::abs(at.x - hero.x) < reach && std::abs(at.y - hero.y) < 200;
            }))
            danger.push_back(std::move(path));
    }
    return danger;
}

}  // namespace

heroMotion::Hero afterQueued(const World& world, std::span<const int> queued)
{
    heroMotion::Hero hero = motionOf(world.hero());
    const MapGrid grid{world.map()};
    for (int keys : queued)
        heroMotion::step(hero, keys, grid);
    return hero;
}

FrameInput Bot::decide(const World& world)
{
    return decide(world, {});
}

FrameInput Bot::decide(const World& world, std::span<const int> queued)
{
    const Player& hero = world.hero();
    FrameInput input;
    if (hero.dead)
        return input;
    if (!started_) {
        lastX_ = hero.x;
        started_ = true;
    }
    const bool madeWay = appliedMove_ != 0 && (hero.x - lastX_) * appliedMove_ >= 0.5f;
    stuckFrames_ = appliedMove_ != 0 && !madeWay ? stuckFrames_ + 1 : 0;
    lastX_ = hero.x;
    // Where he will be when this decision reaches the keys.
    const heroMotion::Hero then = afterQueued(world, queued);

    const WeaponUse& use = weaponUses[static_cast<std::size_t>(hero.currentWeapon->kind())];
    // Where his next shot starts.
    const sf::Vector2f gun = hero.gunSprite.getPosition() + sf::Vector2f(hero.vx, hero.vy + 2);
    const std::vector<Foe> foes = sizeUp(world, use, gun);
    const Shot shot = chooseShot(world, foes, use, gun);

    // On to the right, unless something near asks otherwise.
    bool pressed = false;
    int move = meleeMove(world, foes, 1, pressed);
    const auto boss = std::find_if(foes.begin(), foes.end(), [](const Foe& foe) { return foe.boss; });
    const bool bossFight =
        boss != foes.end() && (boss->enemy->alerted || (std::abs(boss->dx) < 600 && std::abs(boss->dy) < 200));
    if (!pressed && bossFight) {
        move = bossMove(world, *boss);
    } else if (!pressed && hero.health < 100) {
        const int drink = drinkMove(world);
        move = drink != 0 ? drink : move;
    }

    // A wall in the way or a pit ahead: jump it.
    bool jump = !then.inAir && move != 0 &&
                ((move == appliedMove_ && stuckFrames_ >= 3) || pitAhead(world.map(), then.x, then.y, move));

    // If these keys would take a hit from a shot in flight, others.
    const int lag = static_cast<int>(queued.size());
    const std::vector<ShotPath> danger = shotsAtHim(world, lag + lookAhead);
    if (!danger.empty()) {
        const KeyPlan plan = dodge(world, hero, {move, jump ? 1 : 0}, danger, queued, then.inAir);
        move = plan.move;
        jump = plan.jumpAt == 1;
    }

    appliedMove_ = queued.empty() ? move : moveOf(queued[0]);
    input.held = moveKeys(move) | (jump ? InputJump : 0);
    if (shot.priority != never) {
        input.held |= InputFire;
        input.mouse = shot.point;
    } else {
        input.mouse = sf::Vector2f(hero.x + 300.0f * (move == 0 ? 1 : move), hero.y - 40);
    }
    return input;
}
