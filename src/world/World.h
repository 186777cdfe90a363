// The running level: owns the map, the hero and every entity, steps them in a fixed order,
// collides them with the map and with each other, and draws them.
#pragma once

#include "actors/Bullets.h"
#include "actors/Player.h"
#include "actors/PowerUps.h"
#include "audio/WeakSound.h"
#include "enemies/BossGate.h"
#include "enemies/Enemy.h"
#include "map/Catalogue.h"
#include "map/Map.h"
#include "app/SpriteBatch.h"
#include "world/Collision.h"
#include "world/CollisionGrid.h"
#include "world/LevelStats.h"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <list>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class RandomStream;

// A vector of owners rather than a list: the World walks every list every frame, and the owners
// side by side let it ask for the entities ahead while it works on one.
template <typename T>
using EntityList = std::vector<std::unique_ptr<T>>;

class World {
public:
    explicit World(const std::string& levelPath);
    ~World();

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void frame();
    // `behindActors` draws after the map's back and before anyone on it (a ghost of a run).
    void draw(const std::function<void()>& behindActors = {});

    // The hero, or null while he is dead.
    Player* getPlayer() { return player_->dead ? nullptr : player_.get(); }
    // The hero also while he is dead: the camera, the HUD and the closing sequences follow him.
    Player& hero() { return *player_; }
    const Player& hero() const { return *player_; }

    const Map& map() const { return map_; }
    // For the level run, which tints the map for its look, and its editor, which changes blocks
    // and markers; an entity changes the map only through calls such as shutBossGate().
    Map& map() { return map_; }

    const EntityList<Bullet>& bullets() const { return bullets_; }
    const EntityList<Entity>& particles() const { return particles_; }
    const EntityList<Enemy>& enemies() const { return enemies_; }
    const EntityList<PowerUp>& powerUps() const { return powerUps_; }
    const EntityList<CollidableEntity>& barrels() const { return barrels_; }
    const std::list<std::unique_ptr<WeakSound>>& sounds() const { return sounds_; }

    // The hero's shots inherit his velocity; enemy shots keep their own.
    void addBullet(std::unique_ptr<Bullet> bullet);
    void addEnemy(std::unique_ptr<Enemy> enemy);
    void addPowerUp(std::unique_ptr<PowerUp> powerUp);
    void addParticle(std::unique_ptr<Entity> particle);
    void addBarrel(std::unique_ptr<CollidableEntity> barrel);
    // The cheat that empties the level: every enemy gone at once, and none spawned after.
    void removeEnemies();

    // Always played while the pool has a voice, or one heard more faintly to take; the n-th
    // started in a frame plays at 1/n of its volume, so that a barrel chain's booms do not clip
    // the mix.
    void playSound(float x, float y, const sf::SoundBuffer& buffer, float pitch);
    // Keeps a started one-shot sound alive until it ends.
    void adoptSound(std::unique_ptr<WeakSound> sound);

    void addSpawnKind(int what, int count);
    // The enemy kinds random spawning cycles through on a level.
    void setSpawnKinds(std::span<const SpawnKind> kinds);
    // Enemies spawning behind the hero now and then; off in the credits and once the boss is met.
    void setRandomSpawning(bool on) { randomSpawning_ = on; }
    bool randomSpawning() const { return randomSpawning_; }
    // The block the boss shuts behind the hero once he has seen him.
    void setBossGate(int column, int row);
    // Shuts it (a map too small to hold it keeps its blocks) and ends the random spawning.
    void shutBossGate();

    LevelStats& stats() { return stats_; }
    const LevelStats& stats() const { return stats_; }
    // A kill for the statistics; every sixteenth the hero taunts.
    void countKill();

    // The map test of an entity's move this frame; the corrected values on a hit.
    bool doesCollideWorld(const Entity& entity, SweepResult& result);

private:
    // The fingerprint reads what no entity may: the spawning's counters.
    friend std::uint64_t simulationHash(const World& world, const RandomStream& random);
    // The tests and the benchmarks lay out and look into a World as no entity may.
    friend struct WorldInternals;

    Map map_;
    WorldBox worldRect_;
    WorldBox drawRect_;
    EntityList<Bullet> bullets_;
    EntityList<Entity> particles_;
    EntityList<Enemy> enemies_;
    EntityList<PowerUp> powerUps_;
    EntityList<CollidableEntity> barrels_;
    std::list<std::unique_ptr<WeakSound>> sounds_;
    int soundsThisFrame_ = 0;  // started by playSound since the frame began
    std::unique_ptr<Player> player_;
    SpriteBatch batch_;  // what drawList gathers between draw calls
    CollisionGrid grid_;  // the targets of the bullet pass under way
    float startX_ = -1, startY_ = -1;
    std::int32_t spawnTimer_ = 0;
    std::uint32_t spawnCounter_ = 0;
    std::vector<std::int32_t> spawnKinds_;
    bool randomSpawning_ = true;
    int gateColumn_ = bossGateColumn;
    int gateRow_ = bossGateRow;
    LevelStats stats_;

    void construct();
    void spawnMapEntities();
    void spawnRandomEnemy();

    template <typename T>
    void frameList(EntityList<T>& list, bool gravity, bool collideWorld);
    template <typename T>
    void drawList(EntityList<T>& list);
    template <typename T>
    void collideWithBullets(EntityList<T>& targets);
    // The bullet pass's buffers, kept between frames so a pass allocates nothing.
    std::vector<CollidableEntity*> passTargets_;
    std::vector<WorldBox> passBoxes_;
    std::vector<int> nearTargets_;
    void collidePlayer();
};

// How far below the map's bottom edge a falling hero dies, in pixels: a screen's height.
inline constexpr float fallDeathDepth = 600;

// Makes the enemy of a catalogue number, or null for a number that is no enemy.
std::unique_ptr<Enemy> makeEnemy(int what);
// The same for the timed spawns behind the hero, which never bring the boss.
std::unique_ptr<Enemy> makeRandomEnemy(int what);
// Makes the power-up of a catalogue number, or null for a number that is no power-up.
std::unique_ptr<PowerUp> makePowerUp(int what);
