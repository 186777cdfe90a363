/*
 * Runs small hand-made maps through whole frames of the World and checks what is left in its
 * lists, where things stand, what was logged and which sounds play. Each test builds its map with
 * makeWorld, puts entities in through the World's own methods or straight into a list through
 * WorldInternals, then steps or draws and reads the lists back. The helper classes report to
 * counters and logs the test owns, so a result can be read after the World has deleted the entity.
 * Tests that draw call useTestWindow first, and those that check messages create CapturedErrors
 * before makeWorld, because the map is judged while it is built.
 */
#include "world/World.h"
#include "world/WorldInternals.h"

#include "actors/Bullets.h"
#include "actors/ExplosiveBarrel.h"
#include "actors/Particles.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "audio/AudioSettings.h"
#include "support/CapturedStream.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/Profiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>

namespace {

// Counts its updates; what the World does with it is the point.
class Probe : public CollidableEntity {
public:
    // The counter is borrowed and has to outlive the probe's last frame. Keeping it outside lets a
    // test read the count after the World has deleted the probe.
    explicit Probe(int* updates) : updates_(updates) {}
    EntityType getType() const override { return EntityType::Particle; }
    void frame() override
    {
        ++*updates_;
        Entity::frame();
    }
    void draw() override { ++drawn; }
    int drawn = 0;

private:
    int* updates_;
};

// Ten columns by four rows of 64 pixel tiles make a map of 640 x 256. The floor row begins at y =
// 192, so a hero started at 191.97 stands just above it.
const std::vector<std::string> field = {"          ", "          ", "          ", "FFFFFFFFFF"};

}  // namespace

// Each probe is judged by where its step takes it. From x = 2 with vx = -3 it reaches -1, is
// outside, and goes without an update; the one on the border counts as inside.
TEST_F(WorldTest, EntitiesLeavingTheMapAreDeletedWithoutTheirFrame)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    int inside = 0, leaving = 0, onEdge = 0;
    auto add = [&](int* counter, float x, float vx) {
        auto probe = std::make_unique<Probe>(counter);
        probe->x = x, probe->y = 100, probe->vx = vx;
        probe->vy = -gravity;  // cancels the particles' gravity for one frame
        WorldInternals::particles(w).push_back(std::move(probe));
    };
    add(&inside, 320, 0);
    add(&leaving, 2, -3);
    add(&onEdge, 637, 3);  // lands exactly on x = 640
    w.frame();
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(leaving, 0);
    EXPECT_EQ(onEdge, 1);
    EXPECT_EQ(w.particles().size(), 2u);
}

// Death is only a mark until the next walk over the list. The reference to the probe is good up to
// the second frame, which deletes it, so the drawn count is read before that and the update count
// comes from the test's own variable.
TEST_F(WorldTest, ADeadEntityIsRemovedAtItsListsNextWalk)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    int updates = 0;
    auto probe = std::make_unique<Probe>(&updates);
    Probe& seen = *probe;
    probe->x = 320, probe->y = 100, probe->resting = true;
    WorldInternals::barrels(w).push_back(std::move(probe));
    w.frame();
    seen.dead = true;
    useTestWindow();
    w.draw();
    EXPECT_EQ(seen.drawn, 1);  // still drawn in the frame it died
    w.frame();
    EXPECT_TRUE(w.barrels().empty());
    EXPECT_EQ(updates, 1);
}

// Covers three things that happen in one walk: an entity dies, another adds to the very list being
// walked, and the survivors must close up without changing places. The list starts with 43
// entries, loses one and gains one, so it ends at 43 again.
TEST_F(WorldTest, AnEntityAddedDuringAWalkIsSteppedInItAndTheRestKeepTheirOrder)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    // Its first frame adds a probe to its own list, as the boss adds the enemies he summons.
    class Summoner : public Probe {
    public:
        Summoner(int* updates, int* summonedUpdates) : Probe(updates), summonedUpdates_(summonedUpdates) {}
        void frame() override
        {
            Probe::frame();
            if (summoned_)
                return;
            // The flag limits it to one newcomer, so the second frame can show that the summoned
            // probe is stepped once per frame: its count goes from 1 to 2 and the list stays at
            // 43.
            summoned_ = true;
            auto summoned = std::make_unique<Probe>(summonedUpdates_);
            summoned->x = 200, summoned->y = 100, summoned->resting = true;
            currentWorld->addParticle(std::move(summoned));
        }

    private:
        int* summonedUpdates_;
        bool summoned_ = false;
    };
    int first = 0, dying = 0, summoner = 0, summoned = 0, last = 0;
    // Remembers plain addresses. They stay comparable when the list grows, because the list holds
    // unique_ptrs and only those move, not the entities behind them.
    std::vector<const Entity*> order;
    auto add = [&](std::unique_ptr<Probe> probe, float x, bool dead) {
        probe->x = x, probe->y = 100, probe->resting = true, probe->dead = dead;
        order.push_back(probe.get());
        WorldInternals::particles(w).push_back(std::move(probe));
    };
    add(std::make_unique<Probe>(&first), 100, false);
    add(std::make_unique<Probe>(&dying), 110, true);
    add(std::make_unique<Summoner>(&summoner, &summoned), 120, false);
    // Enough behind them that the walk's list grows while it goes.
    for (int i = 0; i < 40; ++i)
        add(std::make_unique<Probe>(&last), 130 + i, false);
    WorldInternals::particles(w).shrink_to_fit();  // so the newcomer moves the list
    w.frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(summoner, 1);
    EXPECT_EQ(summoned, 1);
    EXPECT_EQ(last, 40);
    std::vector<const Entity*> after;
    for (const auto& particle : w.particles())
        after.push_back(particle.get());
    // The entry at index 1 points to a probe that has been deleted. It is taken out before the
    // comparison and is not dereferenced.
    order.erase(order.begin() + 1);  // the dead one is gone
    ASSERT_EQ(after.size(), order.size() + 1);
    EXPECT_TRUE(std::equal(order.begin(), order.end(), after.begin()));
    EXPECT_EQ(after.back()->x, 200);  // the newcomer comes last
    w.frame();
    EXPECT_EQ(summoned, 2);
    EXPECT_EQ(w.particles().size(), 43u);
}

// Three exemptions in one frame. The particle starts at 180 with vy = 20, which alone takes it to
// 200, below the floor's top edge at 192. The resting probe has vy = 5 and yet keeps its place,
// but its own frame still runs once.
TEST_F(WorldTest, BulletsDoNotFallParticlesDoNotHitTheMapRestingThingsStayPut)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    w.addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(100, 100), sf::Vector2f(100, 100)));
    auto particle = std::make_unique<Particle>(100, 180, 0, 20, 0, 0);
    Entity& falling = *particle;
    WorldInternals::particles(w).push_back(std::move(particle));
    int updates = 0;
    auto still = std::make_unique<Probe>(&updates);
    Probe& resting = *still;
    still->x = 200, still->y = 150, still->resting = true, still->vy = 5;
    WorldInternals::barrels(w).push_back(std::move(still));

    w.frame();
    EXPECT_EQ(w.bullets().front()->vy, 0);
    EXPECT_GT(falling.y, 192);  // passed through the floor
    EXPECT_EQ(resting.y, 150);
    EXPECT_EQ(updates, 1);
}

// No frame runs between adding the bullets and reading them, so the hero's speed must already be
// in the shot by the time addBullet returns. It has to be set before the call. The expected value
// is the plasma's own 50/3 plus 3.5, while the enemy shot keeps its plain 2.
TEST_F(WorldTest, ThePlayersShotsInheritHisVelocityButEnemyShotsDoNot)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    w.hero().vx = 3.5f;
    w.addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(100, 100), sf::Vector2f(200, 100)));
    w.addBullet(std::make_unique<EnemyBullet>(sf::Vector2f(100, 100), sf::Vector2f(200, 100),
                                              loadImage("./images/bullets/plasma.png"), 2, 10, 10));
    EXPECT_FLOAT_EQ(w.bullets().front()->vx, 50.0f / 3.0f + 3.5f);
    EXPECT_FLOAT_EQ(w.bullets().back()->vx, 2);
}

// The map is five by five tiles, 320 x 320 pixels. The fallback is x = 800 and a fifth of the
// map's height, 320 * 0.2 = 64. On a map this narrow 800 lies beyond the right edge, so the second
// message follows the first.
TEST_F(WorldTest, WithoutAStartPositionTheHeroStartsAtTheFallback)
{
    CapturedErrors errors;
    World& w = makeWorld({"     ", "     ", "     ", "     ", "FFFFF"});
    EXPECT_EQ(w.hero().x, 800);
    EXPECT_FLOAT_EQ(w.hero().y, 5 * 64 * 0.2f);
    EXPECT_EQ(errors.text(), "World::construct(): Map doesn't have start position for player.\n"
                             "World::construct(): Start position (800, 64) is outside the map (320 x 320 pixels).\n");
}

TEST_F(WorldTest, AStartPositionOutsideTheMapIsLogged)
{
    const struct {
        float x, y;
        const char* logged;
    } rows[] = {
        {-100, 50, "World::construct(): Start position (-100, 50) is outside the map (640 x 256 pixels).\n"},
        {300, 256.5f, "World::construct(): Start position (300, 256.5) is outside the map (640 x 256 pixels).\n"},
        {640, 256, ""},  // the corner still belongs to the map
        {0, -1, "World::construct(): Start position (0, -1) is outside the map (640 x 256 pixels).\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.logged);
        // A new capture for each row, made before the world, so that one row's message cannot show
        // up in the next row's comparison.
        CapturedErrors errors;
        makeWorld(field, {startAt(row.x, row.y)});
        EXPECT_EQ(errors.text(), row.logged);
    }
}

// The entries read x, y, type, what. The second start position is reported and ignored, so the
// hero stays at x = 100. The entries 2/13 and 7/7 leave no message, and since the whole text is
// compared, any extra line would fail the test.
TEST_F(WorldTest, MapObjectsSpawnAndUnknownNumbersAreLogged)
{
    CapturedErrors errors;
    World& w = makeWorld(field, {startAt(100, 150), {200, 150, 1, 4}, {250, 150, 2, 18}, {300, 100, 2, 9},
                                 {300, 100, 1, 0}, {300, 100, 2, 5}, {300, 100, 2, 13}, {1, 1, 7, 7}});
    EXPECT_EQ(w.hero().x, 100);
    EXPECT_EQ(w.powerUps().size(), 1u);
    EXPECT_EQ(w.barrels().size(), 1u);
    EXPECT_EQ(errors.text(),
              "Map already has a start position (type: 2 what: 9)\n"
              "World::spawnMapEntities(): Unknown power up 'what' 0\n"
              "World::spawnMapEntities(): Unknown special 'what' 5\n");
}

// The first frame is needed to let the hero die; the positions are taken after it, because what
// moved during that frame is not the point. Then one more frame has to leave the bullet where it
// is and carry the particle on by its vx of 1.
TEST_F(WorldTest, WhileTheHeroIsDeadOnlyHeAndTheParticlesMove)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    w.addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(100, 100), sf::Vector2f(200, 100)));
    WorldInternals::particles(w).push_back(std::make_unique<Particle>(100, 50, 1, 0, 0, 0));
    w.hero().health = 0;
    w.frame();  // the hero's frame turns health 0 into death
    ASSERT_EQ(w.getPlayer(), nullptr);
    const float bulletX = w.bullets().front()->x, particleX = w.particles().front()->x;
    w.frame();
    EXPECT_EQ(w.bullets().front()->x, bulletX);
    EXPECT_EQ(w.particles().front()->x, particleX + 1);
}

// Shows both ends of a sound's stay in the list. One that was never played is not kept by
// adoptSound, with no frame needed to clear it away, while a stopped one goes at the next frame.
TEST_F(WorldTest, OneShotSoundsAreKeptUntilTheyStop)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    const sf::SoundBuffer& buffer = loadSoundBuffer("./sounds/bullets/fire_plasma.ogg");
    w.playSound(100, 100, buffer, 1);
    ASSERT_EQ(w.sounds().size(), 1u);
    w.adoptSound(std::make_unique<WeakSound>(buffer));  // never played: no voice
    EXPECT_EQ(w.sounds().size(), 1u);
    w.sounds().front()->stop();
    w.frame();
    EXPECT_TRUE(w.sounds().empty());
}

TEST_F(WorldTest, AChainOfBarrelsIsHeardWhole)
{
    World& w = makeWorld(field, {startAt(620, 191.97f)});
    // Keeps the hero alive for the whole run; as the test above shows, bullets stand still once he
    // is dead.
    w.hero().invulnerable = 1000000;
    constexpr int barrels = 6;
    for (int i = 0; i < barrels; ++i)
        w.addBarrel(std::make_unique<ExplosiveBarrel>(40 + 40.0f * i, 150));
    // Gives the barrels, put in at y = 150, time to come down to the floor before the shot. They
    // stand 40 pixels apart, from x = 40 to 240.
    for (int frame = 0; frame < 30; ++frame)
        w.frame();
    ASSERT_EQ(w.barrels().size(), static_cast<std::size_t>(barrels));
    w.addBullet(std::make_unique<TableBullet>(BulletKind::Plasma, sf::Vector2f(40, 170), sf::Vector2f(41, 170)));
    // The limit makes a chain that breaks off end in the failed assertion below instead of an
    // endless loop.
    for (int frame = 0; frame < 120 && !w.barrels().empty(); ++frame)
        w.frame();
    ASSERT_TRUE(w.barrels().empty()) << "the chain stopped";
    // Sounds are matched by the address of their recording, which relies on loadSoundBuffer
    // returning the same object each time for one path.
    std::set<const sf::SoundBuffer*> booms;
    for (int i = 1; i <= 4; ++i)
        booms.insert(&loadSoundBuffer("./sounds/explosions/boom" + std::to_string(i) + ".ogg"));
    int heard = 0;
    for (const auto& sound : w.sounds())
        if (booms.contains(sound->buffer()) && sound->status() == sf::SoundSource::Playing)
            ++heard;
    // Three booms a barrel, several barrels a frame, and the same recording twice in a frame.
    EXPECT_EQ(heard, 3 * barrels);
}

// The nth sound started within a frame gets 100 / n: 100, 50, 33.3 and 25. Sounds already started
// keep their volume, and the next frame counts from one again, so the fifth is back at 100.
TEST_F(WorldTest, SoundsStartedInOneFrameShareItsLoudness)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    const sf::SoundBuffer& boom = loadSoundBuffer("./sounds/explosions/boom1.ogg");
    w.frame();
    for (int i = 0; i < 4; ++i)
        w.playSound(100, 100, boom, 1.0f);
    w.frame();
    w.playSound(100, 100, boom, 1.0f);
    std::vector<float> volumes;
    for (const auto& sound : w.sounds())
        volumes.push_back(sound->volume);
    EXPECT_EQ(volumes, (std::vector<float>{100, 50, 100.0f / 3, 25, 100}));
}

namespace {

// Writes down every meeting; what it does when met is up to the test.
class Target : public CollidableEntity {
public:
    Target(std::vector<std::string>& log, std::string name, float x, float half) : log_(log), name_(std::move(name))
    {
        this->x = x, y = 100, resting = true;
        boxLeft = boxTop = -half;
        boxRight = boxBottom = half;
    }
    EntityType getType() const override { return EntityType::ExplosiveBarrel; }
    void collide(Entity& other) override
    {
        // The cast holds because these tests let a Target meet nothing but bullets. The meeting is
        // logged before onMeeting runs, so the log keeps its order even when the callback changes
        // the list or moves the target.
        log_.push_back(static_cast<Bullet&>(other).hurts == HurtsEnemies ? "A-" + name_ : "B-" + name_);
        if (onMeeting)
            onMeeting(*this);
    }
    std::function<void(Target&)> onMeeting;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

// Each bullet meets whom it overlaps in the order of the list, wherever they stand: also a
// target that was set down during the pass, and one that a meeting moved into a bullet's way.
TEST_F(WorldTest, BulletsMeetTheirTargetsInTheOrderOfTheList)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    const Picture& picture = blankPicture();
    auto shot = [&](float x, int hurts) {
        auto bullet = std::make_unique<Bullet>(sf::Vector2f(x, 100), sf::Vector2f(x, 100), picture, 0, 0, 100);
        bullet->boxLeft = bullet->boxTop = -8;
        bullet->boxRight = bullet->boxBottom = 8;
        bullet->hurts = hurts;  // tells the two shots apart in the log
        WorldInternals::bullets(w).push_back(std::move(bullet));
    };
    shot(256, HurtsEnemies);  // A, across two columns of the grid
    shot(500, HurtsPlayer);   // B, far from everybody at first
    std::vector<std::string> log;
    auto first = std::make_unique<Target>(log, "right", 260, 2);
    auto second = std::make_unique<Target>(log, "left", 250, 2);
    first->onMeeting = [&](Target&) { WorldInternals::barrels(w).push_back(std::make_unique<Target>(log, "new", 256, 2)); };
    second->onMeeting = [](Target& met) { met.x = 500; };
    WorldInternals::barrels(w).push_back(std::move(first));
    WorldInternals::barrels(w).push_back(std::move(second));
    WorldInternals::barrels(w).push_back(std::make_unique<Target>(log, "aside", 100, 2));

    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A-right", "A-left", "A-new", "B-left"}));
}

// Particles place their sprites only when drawn, as their last frame left them; one made after
// the particles' walk is drawn as it was made, as it always was.
TEST_F(WorldTest, ParticlesArePlacedWhenDrawnAsTheirLastFrameLeftThem)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    const Picture& blood = loadImage("./images/particles/blood1.png");
    auto add = [&]() -> GoreParticle& {
        WorldInternals::particles(w).push_back(std::make_unique<GoreParticle>(300, 100, 2, 0, 0, 10, blood, 0.1f));
        // The reference stays good when more particles are added, since the list owns them through
        // unique_ptr.
        return static_cast<GoreParticle&>(*w.particles().back());
    };
    // One frame takes it from 300 to 302 and turns it by 10 degrees, which the sprite shows as 360
    // - 10 = 350. The one added after that frame has had no step, so its sprite still has its
    // initial place and scale.
    GoreParticle& stepped = add();
    w.frame();
    GoreParticle& late = add();
    useTestWindow().setView(useTestWindow().getDefaultView());
    w.draw();
    EXPECT_EQ(stepped.sprite.getPosition(), sf::Vector2f(302, 100 + gravity));
    EXPECT_FLOAT_EQ(stepped.sprite.getRotation(), 350);  // turned by 10 degrees, drawn the other way
    EXPECT_FLOAT_EQ(stepped.sprite.getScale().x, 1.1f);
    EXPECT_EQ(late.sprite.getPosition(), sf::Vector2f(0, 0));
    EXPECT_FLOAT_EQ(late.sprite.getScale().x, 1);
}

TEST_F(WorldTest, TheProfilerNamesEveryListStepAsItsReportAlwaysHas)
{
    World& w = makeWorld(field, {startAt(320, 191.97f)});
    useTestWindow();
    // The totals are shared by the whole program. Clearing them first proves that the names come
    // from this one frame and draw, and clearing them at the end leaves nothing behind for other
    // tests.
    Profiler::reset();
    w.frame();
    w.draw();
    for (const char* name :
         {"frameList(particles_, true, false)", "frameList(enemies_, true, true)", "frameList(powerUps_, true, true)",
          "frameList(bullets_, false, true)", "frameList(miscEnts_, true, true)", "World::frame.enemies-bullet collide",
          "World::frame.miscEnt-bullet collide", "World::frame.player-bullet collide",
          "World::frame.player-power up collide", "map_.drawBackground()", "drawList(enemies_)", "drawList(miscEnts_)",
          "drawList(powerUps_)", "drawList(bullets_)", "player_->draw()", "map_.drawForeground()",
          "drawList(particles_)"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Profiler::totals().contains(name));
    }
    Profiler::reset();
}
