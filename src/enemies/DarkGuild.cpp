/*
 * Runs the boss on two counters: he fights as usual until castCountdown is spent, poses until
 * castTimer is spent, then casts one spell, which sets both counters again. Control comes in
 * through chooseAction, called from Enemy::frame; the base class still decides on walking and
 * striking, and this code steps in to count, to pose or to refuse a walk. A refusal sets
 * teleportPending, which turns the next cast into a teleport and leaves spellIndex where it was.
 * Spells work by adding bullets or enemies to currentWorld, or by teleporting him.
 */
#include "enemies/DarkGuild.h"

#include "actors/Bullets.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "enemies/EnemyKinds.h"
#include "enemies/MeleeEnemy.h"
#include "world/World.h"

#include <iterator>

namespace {

enum class Spell { RingSoon, Ring, Teleport, SummonBitters, Volley, SummonLongmoans };

// One spell per cast, by spellIndex modulo 11. RingSoon is a ring that brings the next spell
// after 30 frames of pose instead of the full wait, so four rings come close together.
const Spell spellCycle[] = {
    Spell::RingSoon, Spell::RingSoon,      Spell::RingSoon, Spell::Ring,   Spell::Teleport,        Spell::SummonBitters,
    Spell::Teleport, Spell::Volley,        Spell::Teleport, Spell::SummonLongmoans, Spell::Teleport,
};
constexpr int cycleLength = static_cast<int>(std::size(spellCycle));

const char* const boltPicture = "./images/bullets/darkguild_magic_c.png";
const char* const dartPicture = "./images/bullets/darkguild_magic_a.png";
constexpr float spellDamage = 50;  // the same on every difficulty
constexpr int spellLifetime = 180;

// Faster darts first, so the volley arrives one after another.
const float dartSpeeds[] = {16.666666f, 15.0f, 13.333333f, 11.666667f, 6.6666665f};

}  // namespace

DarkGuild::DarkGuild()
{
    const EnemyRow& row = enemyRow(EnemyKind::DarkGuild);
    applyLook(*this, row.look);
    lightningSound = &loadSoundBuffer("./sounds/actors/darkguild/lightning.ogg");
    // Has to come before the raise below, because setupStats assigns hitOffsetY: -85.5 becomes
    // -76.5 here, and a later setupStats would put it back to -85.5.
    setupStats();
    hitOffsetY += row.tuning.hitOffsetRaise;
}

void DarkGuild::setupStats()
{
    applyTuning(*this, enemyRow(EnemyKind::DarkGuild).tuning);
}

void DarkGuild::onKilled(Bullet&)
{
    bossKilled = true;
}

// With the starting counters, 240 alerted frames of ordinary behaviour and 60 of pose go by, and
// the first spell comes on the 301st.
EnemyAction DarkGuild::chooseAction()
{
    if (alerted) {
        // Reached on every alerted frame, not just the first, so the call has to bear repeating.
        currentWorld->shutBossGate();
        if (castCountdown >= 1) {
            --castCountdown;
        } else if (castTimer >= 1) {
            --castTimer;
            return EnemyAction::Cast;
        } else {
            cast();
            return EnemyAction::Cast;
        }
    }

    const EnemyAction action = Enemy::chooseAction();
    if (action != EnemyAction::Approach)
        return action;
    const Player* player = currentWorld->getPlayer();
    if (player && groundAhead(*player))
        return EnemyAction::Approach;
    // He does not walk off an edge or down towards the hero: he poses, then teleports.
    teleportPending = true;
    // Drops the rest of the wait, so the pose starts on the next frame; the teleport follows once
    // castTimer has run out.
    castCountdown = 0;
    return EnemyAction::Idle;
}

bool DarkGuild::groundAhead(const Player& player) const
{
    const int column = static_cast<int>(x / blockSize);
    const int col = player.x - x >= 0 ? column + 1 : column - 1;
    // The cast cuts towards zero: with y at 2.5 blocks, -2.5 becomes -2 and the row is 3.
    const int row = 1 - static_cast<int>(-y / blockSize);  // the row under the one holding his feet
    const Map& map = currentWorld->map();
    // The range tests stand first so that block() is asked only about cells inside the map; beyond
    // its edges there is no ground.
    return col >= 0 && col < map.width() && row >= 0 && row < map.height() && map.block(col, row).type != BlockType::empty &&
           player.y - y <= 57.6f;
}

void DarkGuild::cast()
{
    // Both are set before the spell because RingSoon overwrites them: its pose starts at once and
    // the next spell comes on the 31st frame.
    castTimer = 60;
    castCountdown = 240;
    currentWorld->playSound(x, y, *lightningSound, 1.0f);
    if (teleportPending) {
        teleportNearPlayer();
        teleportPending = false;
    } else {
        // For example, spellIndex 14 gives step 3, the plain ring that ends the run of four.
        const int step = spellIndex % cycleLength;
        ++spellIndex;
        castSpell(step);
    }
}

void DarkGuild::castSpell(int step)
{
    switch (spellCycle[step]) {
    case Spell::RingSoon:
        castCountdown = 0;
        castTimer = 30;
        ring();
        break;
    case Spell::Ring:
        ring();
        break;
    case Spell::Teleport:
        teleportNearPlayer();
        break;
    case Spell::SummonBitters: {
        auto left = std::make_unique<MeleeEnemy>(EnemyKind::Bitter);
        // Position is set before the handover, as std::move leaves the pointer empty.
        left->x = x - 50;
        left->y = y - 10;
        currentWorld->addEnemy(std::move(left));
        auto right = std::make_unique<MeleeEnemy>(EnemyKind::Bitter);
        right->x = x + 50;
        right->y = y - 10;
        currentWorld->addEnemy(std::move(right));
        break;
    }
    case Spell::Volley:
        volley();
        break;
    case Spell::SummonLongmoans:
        // With no hero nothing appears, yet the step is spent, since cast() has already moved
        // spellIndex on.
        if (const Player* player = currentWorld->getPlayer()) {
            auto left = std::make_unique<MeleeEnemy>(EnemyKind::Longmoan);
            left->x = player->x - 100;
            left->y = player->y - 10;
            currentWorld->addEnemy(std::move(left));
            auto right = std::make_unique<MeleeEnemy>(EnemyKind::Longmoan);
            right->x = player->x + 100;
            right->y = player->y - 10;
            currentWorld->addEnemy(std::move(right));
        }
        break;
    }
}

void DarkGuild::ring()
{
    // One bolt in each of the eight directions.
    const sf::Vector2f directions[] = {{-10, -10}, {0, -10}, {10, -10}, {-10, 0},
                                       {10, 0},    {-10, 10}, {0, 10},  {10, 10}};
    const sf::Vector2f from(x, y - 50);
    const Picture& picture = loadImage(boltPicture);
    for (const sf::Vector2f& direction : directions) {
        auto bolt = std::make_unique<EnemyBullet>(from, from + direction, picture, 13.333333f, spellDamage,
                                                  spellLifetime);
        bolt->rotationSpeed = 23.333334f;
        currentWorld->addBullet(std::move(bolt));
    }
}

void DarkGuild::volley()
{
    const Player* player = currentWorld->getPlayer();
    if (!player)
        return;
    const sf::Vector2f from(x, y - 50);
    const sf::Vector2f target(player->x, player->y);
    const Picture& picture = loadImage(dartPicture);
    // The darts share one start and one target, fixed at the cast, so only their speed sets them
    // apart.
    for (float speed : dartSpeeds) {
        auto dart = std::make_unique<EnemyBullet>(from, target, picture, speed, spellDamage, spellLifetime);
        dart->diesOnMap = false;  // darts reach the hero wherever he hides
        currentWorld->addBullet(std::move(dart));
    }
}
