#include "LevelValidator.h"

#include "LevelCompiler.h"
#include "enemies/BossGate.h"
#include "world/Collision.h"

#include <cmath>
#include <deque>
#include <optional>

namespace {

constexpr float block = collision::blockSize;

[[noreturn]] void fail(const std::string& sourceName, SourcePlace at, const char* rule, const std::string& message)
{
    throw LevelError(sourceName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + rule + ": " +
                     message);
}

// The level's blocks as the collision sweep reads them, with one block that may be closed.
struct Grid {
    const LevelPlan& plan;
    int closedCol = -1, closedRow = -1;

    int width() const { return plan.width; }
    int height() const { return plan.height; }
    char typeAt(int col, int row) const
    {
        return col == closedCol && row == closedRow ? 'F' : plan.typeAt(col, row);
    }
    bool contains(int col, int row) const { return col >= 0 && col < width() && row >= 0 && row < height(); }
};

struct Cell {
    int col, row;
    bool operator==(const Cell&) const = default;
};

// The block the game counts a point in (truncation toward zero, as its exit test does).
Cell cellOf(float x, float y)
{
    return {static_cast<int>(x / block), static_cast<int>(y / block)};
}

// Inside the solid part of its block: a full block, or below a slope's surface.
bool insideSolid(const Grid& grid, float x, float y)
{
    const Cell cell = cellOf(x, y);
    if (x < 0 || y < 0 || !grid.contains(cell.col, cell.row))
        return false;
    const float fx = std::fmod(x, block), fy = std::fmod(y, block);
    switch (grid.typeAt(cell.col, cell.row)) {
    case 'F':
        return true;
    case '[':
        return fy > block - fx;
    case ']':
        return fy > fx;
    default:
        return false;
    }
}

enum HeroInput { InputLeft = 1, InputRight = 2, InputJump = 8 };

struct Hero {
    float x, y, vx = 0, vy = 0;
    bool inAir = true;
};

// One frame of the hero as the World and the hero run it: gravity and the move, two map
// sweeps (a wall and a floor in one move), then the hero's own reading of his keys.
void step(Hero& hero, int input, const Grid& grid)
{
    using namespace heroMotion;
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
            if (hero.vy < 0.0001f && !(input & InputJump))
                hero.inAir = false;
        }
    }
    float speed = 0;
    if (input & InputLeft)
        speed = -runSpeed;
    if (input & InputRight)
        speed = runSpeed;
    if ((input & InputJump) && !hero.inAir) {
        hero.vy = -jumpSpeed;
        hero.inAir = true;
        hero.y -= jumpLift;
    }
    hero.vx = speed;
    if (hero.vy > 0)
        hero.inAir = true;
}

// What the player does from a standstill: hold one direction, maybe change it after some
// frames, and maybe jump at once.
struct Plan {
    bool jump;
    int firstDirection;   // -1 left, 0 none, 1 right
    int switchFrame;      // from this frame on the second direction is held
    int secondDirection;
};

std::vector<Plan> makePlans()
{
    std::vector<Plan> plans;
    constexpr int never = 1 << 20;
    // Turning late in a jump lands on a ledge beside a shaft or curls back under an overhang.
    const int jumpTurns[] = {6, 14, 24, 36, 50};
    const int fallTurns[] = {6, 12, 20, 30};
    for (int first = -1; first <= 1; ++first) {
        plans.push_back({true, first, never, first});
        for (int turn : jumpTurns)
            for (int second = -1; second <= 1; ++second)
                if (second != first)
                    plans.push_back({true, first, turn, second});
    }
    for (int first : {-1, 1}) {
        plans.push_back({false, first, never, first});
        for (int turn : fallTurns)
            for (int second = -1; second <= 1; ++second)
                if (second != first)
                    plans.push_back({false, first, turn, second});
    }
    return plans;
}

struct Escape {
    Cell last;  // the block the hero was in before he left the map
    const char* side;
};

struct Reach {
    std::vector<char> passed;  // every block the hero's feet can pass through, row-major
    bool exit = false;
    std::optional<Escape> escape;
    bool started = false;      // the start position holds the hero at all

    bool passedThrough(Cell cell, int width) const { return passed[cell.col + cell.row * width] != 0; }
};

// Where the hero can go from the start: a search over the blocks he can stand in, trying from
// each the moves a player makes, simulated frame by frame with the game's own collision.
class HeroSearch {
public:
    explicit HeroSearch(const Grid& grid) : grid_(grid), plans_(makePlans()) {}

    Reach run(float startX, float startY)
    {
        reach_.passed.assign(static_cast<std::size_t>(grid_.width()) * grid_.height(), 0);
        standing_.assign(reach_.passed.size(), 0);
        Hero hero{startX, startY};
        if (!settle(hero, true))
            return reach_;
        reach_.started = true;
        enqueue(cellOf(hero.x, hero.y));
        tryFrom(hero);
        while (!queue_.empty() && !reach_.escape) {
            const Cell cell = queue_.front();
            queue_.pop_front();
            // Anywhere across the block he stands in: its left edge, its middle, its right edge.
            for (float offset : {0.5f, block / 2, block - 0.5f}) {
                Hero sample{cell.col * block + offset, cell.row * block + 1};
                const float top = sample.y;
                if (settle(sample, false) && sample.y - top < block)
                    tryFrom(sample);
            }
        }
        return reach_;
    }

private:
    static constexpr int longestFall = 600;  // frames

    const Grid& grid_;
    const std::vector<Plan> plans_;
    Reach reach_;
    std::vector<char> standing_;
    std::deque<Cell> queue_;

    bool outside(const Hero& hero) const
    {
        return hero.x < 0 || hero.x > grid_.width() * block || hero.y > grid_.height() * block;
    }

    void enqueue(Cell cell)
    {
        if (!grid_.contains(cell.col, cell.row))
            return;
        char& seen = standing_[cell.col + cell.row * grid_.width()];
        if (!seen) {
            seen = 1;
            queue_.push_back(cell);
        }
    }

    // Notes the block the feet are in; false once the hero has left the map or the level.
    bool track(const Hero& hero, Cell& last)
    {
        if (outside(hero)) {
            const char* side = hero.y > grid_.height() * block ? "at the bottom"
                                                               : (hero.x < 0 ? "to the left" : "to the right");
            if (!reach_.escape)
                reach_.escape = Escape{last, side};
            return false;
        }
        const Cell cell = cellOf(hero.x, hero.y);
        if (grid_.contains(cell.col, cell.row)) {
            last = cell;
            reach_.passed[cell.col + cell.row * grid_.width()] = 1;
            // The exit takes the hero out of the level: nothing after it counts.
            if (grid_.typeAt(cell.col, cell.row) == 'W') {
                reach_.exit = true;
                return false;
            }
        }
        return true;
    }

    // Lets the hero drop onto whatever holds him; false if nothing does.
    bool settle(Hero& hero, bool tracked)
    {
        Cell last = cellOf(hero.x, hero.y);
        for (int frame = 0; frame < longestFall; ++frame) {
            step(hero, 0, grid_);
            if (tracked && !track(hero, last))
                return false;
            if (!tracked && outside(hero))
                return false;
            if (!hero.inAir)
                return true;
        }
        return false;
    }

    void tryFrom(const Hero& standing)
    {
        const Cell from = cellOf(standing.x, standing.y);
        for (const Plan& plan : plans_) {
            Hero hero = standing;
            Cell last = from;
            int stuck = 0;  // frames on the ground without leaving the block
            for (int frame = 0; frame < longestFall; ++frame) {
                const int direction = frame < plan.switchFrame ? plan.firstDirection : plan.secondDirection;
                int input = direction < 0 ? InputLeft : (direction > 0 ? InputRight : 0);
                if (plan.jump && frame == 0)
                    input |= InputJump;
                step(hero, input, grid_);
                if (!track(hero, last))
                    return;
                if (hero.inAir || frame == 0)
                    continue;
                const Cell now = cellOf(hero.x, hero.y);
                // A walk ends in the next block; a jump or a fall where it lands.
                if (plan.jump || !(now == from)) {
                    enqueue(now);
                    break;
                }
                // Crossing a block takes him 20 frames; longer means a wall holds him.
                if (++stuck > 40)
                    break;
            }
        }
    }
};

SourcePlace placeOf(const LevelPlan& plan, Cell cell)
{
    return {plan.rowLines[cell.row], cell.col + 1};
}

const PlacedObject* findObject(const LevelPlan& plan, const char* name, int which = 0)
{
    for (const PlacedObject& object : plan.objects)
        if (object.name == name && which-- == 0)
            return &object;
    return nullptr;
}

std::string blockName(Cell cell)
{
    return "block (" + std::to_string(cell.col) + ", " + std::to_string(cell.row) + ")";
}

}  // namespace

void validateLevel(const LevelPlan& plan, const std::string& sourceName)
{
    const Grid grid{plan};

    const PlacedObject* start = findObject(plan, "StartPosition");
    if (!start)
        fail(sourceName, plan.objectsPlace, "one-start", "no StartPosition among the objects");
    if (const PlacedObject* second = findObject(plan, "StartPosition", 1))
        fail(sourceName, second->where, "one-start", "a second StartPosition");

    for (const PlacedObject& object : plan.objects) {
        if (object.x < 0 || object.y < 0 || object.x >= plan.width * block || object.y >= plan.height * block)
            fail(sourceName, object.where, "object-in-map", object.name + " lies outside the map");
        if (insideSolid(grid, object.x, object.y))
            fail(sourceName, object.where, "object-in-solid",
                 object.name + " lies inside the solid " + blockName(cellOf(object.x, object.y)));
    }

    const PlacedObject* boss = nullptr;
    Cell gate{bossGateColumn, bossGateRow};
    if (plan.bossLevel) {
        if (!grid.contains(gate.col, gate.row))
            fail(sourceName, plan.bossPlace, "boss-gate",
                 "the boss's gate, " + blockName(gate) + ", lies outside the map");
        if (plan.typeAt(gate.col, gate.row) != ' ')
            fail(sourceName, placeOf(plan, gate), "boss-gate", "the boss's gate, " + blockName(gate) + ", is not free");
        boss = findObject(plan, "DarkGuild");
        if (!boss)
            fail(sourceName, plan.bossPlace, "boss-gate", "the boss's level has no DarkGuild");
    }

    HeroSearch search(grid);
    const Reach reach = search.run(start->x, start->y);
    if (reach.escape)
        fail(sourceName, placeOf(plan, reach.escape->last), "closed-map",
             std::string("the hero can leave the map here, ") + reach.escape->side);
    if (!reach.started && !reach.exit)
        fail(sourceName, start->where, "closed-map", "nothing holds the hero at the start");

    if (!boss) {
        bool anyExit = false;
        for (char type : plan.types)
            anyExit = anyExit || type == 'W';
        if (!anyExit)
            fail(sourceName, plan.gridPlace, "exit-reachable", "the grid has no exit block");
        if (!reach.exit)
            fail(sourceName, start->where, "exit-reachable",
                 "no exit block can be reached from the start by running and jumping");
        return;
    }

    // The boss stands where he drops to; the hero has to get there, and only through the gate.
    Hero bossFeet{boss->x, boss->y};
    const Cell bossCell = [&] {
        for (int frame = 0; frame < 600 && bossFeet.inAir; ++frame)
            step(bossFeet, 0, grid);
        return cellOf(bossFeet.x, bossFeet.y);
    }();
    if (!grid.contains(bossCell.col, bossCell.row) || !reach.passedThrough(bossCell, plan.width))
        fail(sourceName, boss->where, "boss-reachable", "the DarkGuild cannot be reached from the start");
    const Grid shut{plan, gate.col, gate.row};
    HeroSearch around(shut);
    if (around.run(start->x, start->y).passedThrough(bossCell, plan.width))
        fail(sourceName, boss->where, "boss-gate",
             "the DarkGuild can be reached without passing the boss's gate, " + blockName(gate));
}
