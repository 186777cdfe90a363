#include "world/World.h"

#include "actors/ExplosiveBarrel.h"
#include "app/Globals.h"
#include "app/Window.h"
#include "audio/WeakSound.h"
#include "map/Catalogue.h"
#include "map/MapPictures.h"
#include "world/HeroMotion.h"
#include "world/MapGrid.h"
#include "world/Profiler.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <type_traits>

namespace {

// How many entities ahead a walk over a list asks for: far enough for memory to answer in time.
constexpr std::size_t prefetchDistance = 8;

// Entities lie where they were made, far apart in memory, and a walk over a long list waits on
// each in turn: ask early for the numbers and flags of the one a few places ahead, and for the
// line at `past` bytes into it (past the sprite: the box, or the first fields of the kind's own;
// none when 0).
template <typename T>
void askAhead(const EntityList<T>& list, std::size_t index, std::size_t past)
{
    if (const std::size_t ahead = index + prefetchDistance; ahead < list.size()) {
        const char* const bytes = reinterpret_cast<const char*>(list[ahead].get());
        __builtin_prefetch(bytes);
        if (past > 0)
            __builtin_prefetch(bytes + past);
    }
}

// The box as overlaps() computes it.
WorldBox worldBox(const CollidableEntity& entity)
{
    return {entity.x + entity.boxLeft, entity.y + entity.boxTop, entity.x + entity.boxRight,
            entity.y + entity.boxBottom};
}

}  // namespace

World::World(const std::string& levelPath) : map_(levelPath)
{
    construct();
}

void World::construct()
{
    spawnTimer_ = 45;
    spawnCounter_ = 0;
    randomSpawning_ = true;
    spawnKinds_.reserve(10);
    startX_ = startY_ = -1;
    worldRect_ = {0, 0, map_.width() * static_cast<float>(blockSize), map_.height() * static_cast<float>(blockSize)};
    spawnMapEntities();
    if (startX_ == -1 && startY_ == -1) {
        std::cerr << "World::construct(): Map doesn't have start position for player." << std::endl;
        startX_ = static_cast<float>(windowWidth);
        startY_ = map_.height() * blockSize * 0.2f;
    }
    // Outside the grid nothing holds him up; the fall below ends such a level, but say why.
    if (!worldRect_.contains(startX_, startY_))
        std::cerr << "World::construct(): Start position (" << startX_ << ", " << startY_ << ") is outside the map ("
                  << worldRect_.right << " x " << worldRect_.bottom << " pixels)." << std::endl;
    player_ = std::make_unique<Player>();
    player_->x = startX_;
    player_->y = startY_;
}

World::~World()
{
    particles_.clear();
    bullets_.clear();
    powerUps_.clear();
    enemies_.clear();
    barrels_.clear();
    for (auto& sound : sounds_)
        sound->stop();
    sounds_.clear();
    player_.reset();
}

void World::spawnMapEntities()
{
    ProfileScope scope("World::spawnMapEntities()");
    // A record's type picks the list; a number of another type is unknown to that list.
    const char* const unknown[] = {"World::spawnMapEntities(): Unknown enemy 'what' ",
                                   "World::spawnMapEntities(): Unknown power up 'what' ",
                                   "World::spawnMapEntities(): Unknown special 'what' "};
    for (const MapEntity& record : map_.entities()) {
        if (record.type < EnemyEntity || record.type > SpecialEntity)
            continue;
        const CatalogueEntry* entry = placedEntry(record.type, record.what);
        if (!entry) {
            std::cerr << unknown[record.type] << record.what << std::endl;
            continue;
        }
        switch (entry->role) {
        case PlacedRole::Enemy: {
            std::unique_ptr<Enemy> enemy = makeEnemy(record.what);
            enemy->x = record.x;
            enemy->y = record.y;
            enemies_.push_back(std::move(enemy));
            break;
        }
        case PlacedRole::PowerUp: {
            std::unique_ptr<PowerUp> powerUp = makePowerUp(record.what);
            powerUp->x = record.x;
            powerUp->y = record.y;
            powerUps_.push_back(std::move(powerUp));
            break;
        }
        case PlacedRole::StartPosition:
            if (startX_ != -1 || startY_ != -1) {
                std::cerr << "Map already has a start position (type: " << record.type << " what: " << record.what
                          << ")" << std::endl;
            } else {
                startX_ = record.x;
                startY_ = record.y;
            }
            break;
        case PlacedRole::Barrel:
            addBarrel(std::make_unique<ExplosiveBarrel>(record.x, record.y));
            break;
        case PlacedRole::TeleportTarget:
        case PlacedRole::Marker:
        case PlacedRole::ExitPicture:  // scenery, drawn with the map
        case PlacedRole::GatePicture:
            break;
        }
    }
}

void World::countKill()
{
    ++stats_.kills;
    if (stats_.kills % 16 == 0)
        if (Player* player = getPlayer())
            player->say(VoiceTaunt, false);
}

void World::addSpawnKind(int what, int count)
{
    spawnKinds_.insert(spawnKinds_.end(), count, what);
}

void World::setSpawnKinds(std::span<const SpawnKind> kinds)
{
    spawnKinds_.clear();
    for (const SpawnKind& entry : kinds)
        addSpawnKind(entry.what, entry.count);
}

void World::spawnRandomEnemy()
{
    if (!randomSpawning_ || spawnKinds_.empty())
        return;
    if (spawnTimer_ >= 1) {
        --spawnTimer_;
        return;
    }
    // 500 pixels behind the hero, dead or alive.
    float sx = player_->x - 500;
    float sy = player_->y - 32;
    const int col = static_cast<int>(sx / blockSize);
    int row = static_cast<int>(sy / blockSize);
    if (col < 0 || col >= map_.width() || row < 0 || row >= map_.height())
        return;
    if (map_.block(col, row).type == BlockType::empty) {
        while (row + 1 < map_.height() && map_.block(col, row).type == BlockType::empty) {
            ++row;
            sy += blockSize;
        }
    }
    if (map_.block(col, row).type != BlockType::empty) {
        for (int up = 0; up < 4 && row - 1 >= 0 && map_.block(col, row).type != BlockType::empty; ++up) {
            --row;
            sy -= blockSize;
        }
    }
    if (map_.block(col, row).type == BlockType::solid)
        return;

    spawnTimer_ = 45;
    ++spawnCounter_;
    const int kind = spawnKinds_[spawnCounter_ % spawnKinds_.size()];
    std::unique_ptr<Enemy> enemy = makeRandomEnemy(kind);
    if (!enemy)
        throw std::runtime_error("FATAL ERROR: \"World random spawn: Unknown MapEntity\"");
    enemy->x = sx;
    enemy->y = sy;
    enemy->alerted = true;
    addEnemy(std::move(enemy));
}

bool World::doesCollideWorld(const Entity& entity, SweepResult& result)
{
    ProfileScope scope("World::doesCollideWorld");
    return collision::sweepPoint(MapGrid{map_}, entity.x, entity.y, entity.vx, entity.vy, result);
}

template <typename T>
void World::frameList(EntityList<T>& list, bool withGravity, bool collideWorld)
{
    // An entity may add to the list it is in (the boss summons, a shot leaves smoke), so the
    // walk goes by index and meets the newcomers in this pass. The kept ones close up behind it
    // in their order; a removed one is gone at once, as its place in the walk had it.
    std::size_t kept = 0;
    // A particle's walk reads its first line alone; other kinds' frames read their own fields too.
    constexpr std::size_t ownFields = std::is_same_v<T, Entity> ? 0 : sizeof(T);
    for (std::size_t index = 0; index < list.size(); ++index) {
        askAhead(list, index, ownFields);
        T& entity = *list[index];
        if (entity.dead) {
            list[index].reset();
            continue;
        }
        if (!entity.resting) {
            if (withGravity)
                entity.vy += gravity;
            entity.moveStep();
        }
        if (!worldRect_.contains(entity.x, entity.y)) {
            list[index].reset();
            continue;
        }
        SweepResult result;
        if (collideWorld && doesCollideWorld(entity, result))
            entity.onWorldCollision(result.x, result.y, result.vx, result.vy);
        entity.frame();
        if (kept != index)
            list[kept] = std::move(list[index]);
        ++kept;
    }
    list.resize(kept);
}

template <typename T>
void World::collideWithBullets(EntityList<T>& targets)
{
    // Every bullet meets the targets near it in the order of the list, as if it met them all:
    // the order of the collide calls (and of the random draws in them) is the simulation's.
    passTargets_.clear();
    passBoxes_.clear();
    for (std::size_t index = 0; index < targets.size(); ++index) {
        askAhead(targets, index, sizeof(Entity));
        const auto& target = targets[index];
        passTargets_.push_back(target.get());
        passBoxes_.push_back(worldBox(*target));
    }
    grid_.build(worldRect_.right, worldRect_.bottom, passBoxes_);
    // Targets appended during the pass were never filed; they come after every filed one.
    const std::size_t filed = passTargets_.size();

    // Nothing moves anybody in a collide today; should one, the grid no longer tells who is
    // near, and the rest of the pass meets everybody.
    bool everybody = false;
    // A meeting may add shots or targets (an explosion, a drop): both walks go by index.
    for (std::size_t shotIndex = 0; shotIndex < bullets_.size(); ++shotIndex) {
        askAhead(bullets_, shotIndex, sizeof(Entity));
        Bullet& shot = *bullets_[shotIndex];
        if (shot.dead)
            continue;
        const WorldBox shotBox = worldBox(shot);
        // True when the meeting moved one of the two.
        auto meet = [&](CollidableEntity& target, const WorldBox& targetBox) {
            // A bullet that died in this pass still meets the rest; its collide decides.
            if (target.dead || !overlaps(target, shot))
                return false;
            target.collide(shot);
            shot.collide(target);
            return !(worldBox(target) == targetBox) || !(worldBox(shot) == shotBox);
        };
        std::size_t from = 0;
        if (!everybody) {
            grid_.candidates(shotBox, nearTargets_);
            for (const int index : nearTargets_)
                if (meet(*passTargets_[index], passBoxes_[index])) {
                    everybody = true;
                    from = index + 1;
                    break;
                }
        }
        if (everybody)
            for (std::size_t index = from; index < filed; ++index)
                meet(*passTargets_[index], passBoxes_[index]);
        for (std::size_t index = filed; index < targets.size(); ++index)
            meet(*targets[index], worldBox(*targets[index]));
    }
}

void World::collidePlayer()
{
    {
        ProfileScope scope("World::frame.player-bullet collide");
        for (std::size_t index = 0; index < bullets_.size(); ++index) {
            askAhead(bullets_, index, sizeof(Entity));
            Bullet& bullet = *bullets_[index];
            Player* player = getPlayer();
            if (bullet.dead || !player || !overlaps(*player, bullet))
                continue;
            player->collide(bullet);
            bullet.collide(*player);
        }
    }
    ProfileScope scope("World::frame.player-power up collide");
    for (std::size_t index = 0; index < powerUps_.size(); ++index) {
        PowerUp& powerUp = *powerUps_[index];
        Player* player = getPlayer();
        if (powerUp.dead || !player || !overlaps(*player, powerUp))
            continue;
        player->collide(powerUp);
        powerUp.collide(*player);
    }
}

void World::frame()
{
    ProfileScope scope("World::frame()");
    soundsThisFrame_ = 0;
    spawnRandomEnemy();

    heroMotion::moveAndLand(*player_, player_->input, MapGrid{map_});
    // A hero who has dropped out of an open map never lands: he dies as if killed.
    if (player_->y > worldRect_.bottom + fallDeathDepth && player_->health > 0) {
        std::cerr << "World::frame(): The hero fell out of the map at (" << player_->x << ", " << player_->y << ")."
                  << std::endl;
        player_->health = 0;
    }
    player_->frame();

    {
        ProfileScope list("frameList(particles_, true, false)");
        frameList(particles_, true, false);
    }
    // While the hero is dead everything but him and the particles stands still.
    if (getPlayer()) {
        {
            ProfileScope list("frameList(enemies_, true, true)");
            frameList(enemies_, true, true);
        }
        {
            ProfileScope list("frameList(powerUps_, true, true)");
            frameList(powerUps_, true, true);
        }
        {
            ProfileScope list("frameList(bullets_, false, true)");
            frameList(bullets_, false, true);
        }
        {
            // The report's names stay what they always were, whatever the list is called here.
            ProfileScope list("frameList(miscEnts_, true, true)");
            frameList(barrels_, true, true);
        }
        {
            ProfileScope pass("World::frame.enemies-bullet collide");
            collideWithBullets(enemies_);
        }
        {
            ProfileScope pass("World::frame.miscEnt-bullet collide");
            collideWithBullets(barrels_);
        }
        collidePlayer();
    }

    // Playing or paused sounds stay; the rest have nothing left to play.
    sounds_.remove_if([](const auto& sound) { return sound->status() == sf::SoundSource::Stopped; });
}

template <typename T>
void World::drawList(EntityList<T>& list)
{
    for (std::size_t index = 0; index < list.size(); ++index) {
        T* entity = list[index].get();
        if (!drawRect_.contains(entity->x, entity->y))
            continue;
        entity->placeSprite();
        if (entity->drawsSpriteAlone()) {
            batch_.add(*theWindow, entity->sprite);
        } else {
            batch_.flush(*theWindow);
            entity->draw();
        }
    }
    batch_.flush(*theWindow);
}

void World::draw(const std::function<void()>& behindActors)
{
    ProfileScope scope("World::draw");
    // The corners of the picture, wherever it lies in the window.
    const sf::Vector2f topLeft = pictureToWorld({0, 0}, theWindow->getView());
    const sf::Vector2f bottomRight = pictureToWorld({pictureWidth, pictureHeight}, theWindow->getView());
    if (std::isnan(topLeft.x) || std::isnan(topLeft.y) || std::isnan(bottomRight.x) || std::isnan(bottomRight.y))
        return;
    drawRect_ = {topLeft.x - 70, topLeft.y - 70, bottomRight.x + 70, bottomRight.y + 70};
    {
        ProfileScope step("map_.drawBackground()");
        map_.drawBackground();
        drawPlacedPictures(*theWindow, map_);
    }
    if (behindActors)
        behindActors();
    {
        ProfileScope step("drawList(enemies_)");
        drawList(enemies_);
    }
    {
        ProfileScope step("drawList(miscEnts_)");
        drawList(barrels_);
    }
    {
        ProfileScope step("drawList(powerUps_)");
        drawList(powerUps_);
    }
    {
        ProfileScope step("drawList(bullets_)");
        drawList(bullets_);
    }
    {
        ProfileScope step("player_->draw()");
        player_->draw();
    }
    {
        ProfileScope step("map_.drawForeground()");
        map_.drawForeground();
    }
    ProfileScope step("drawList(particles_)");
    drawList(particles_);
}

void World::addBullet(std::unique_ptr<Bullet> bullet)
{
    if (!(bullet->hurts & HurtsPlayer)) {
        bullet->vx += player_->vx;
        bullet->vy += player_->vy;
    }
    bullets_.push_back(std::move(bullet));
}

void World::addEnemy(std::unique_ptr<Enemy> enemy)
{
    enemies_.push_back(std::move(enemy));
}

void World::addPowerUp(std::unique_ptr<PowerUp> powerUp)
{
    powerUps_.push_back(std::move(powerUp));
}

void World::addParticle(std::unique_ptr<Entity> particle)
{
    particles_.push_back(std::move(particle));
}

void World::addBarrel(std::unique_ptr<CollidableEntity> barrel)
{
    barrels_.push_back(std::move(barrel));
}

void World::removeEnemies()
{
    randomSpawning_ = false;
    enemies_.clear();
}

void World::setBossGate(int column, int row)
{
    gateColumn_ = column;
    gateRow_ = row;
}

void World::shutBossGate()
{
    randomSpawning_ = false;
    if (gateColumn_ >= 0 && gateRow_ >= 0 && gateColumn_ < map_.width() && gateRow_ < map_.height())
        map_.block(gateColumn_, gateRow_).type = BlockType::solid;
}

void World::playSound(float x, float y, const sf::SoundBuffer& buffer, float pitch)
{
    auto sound = std::make_unique<WeakSound>(buffer);
    sound->pitch = pitch;
    sound->update();
    sound->x = x;
    sound->y = y;
    sound->z = 0;
    // Sounds starting together add up in step before the output limiter can close: the n-th
    // of a frame plays at 1/n, so a barrel chain's booms peak about as three sounds do.
    sound->volume = 100.0f / static_cast<float>(++soundsThisFrame_);
    sound->update();
    sound->play();
    adoptSound(std::move(sound));
}

void World::adoptSound(std::unique_ptr<WeakSound> sound)
{
    if (sound->status() == sf::SoundSource::Playing)
        sounds_.push_back(std::move(sound));
}
