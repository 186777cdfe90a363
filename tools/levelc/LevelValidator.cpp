#include "LevelValidator.h"

#include "ExitSigns.h"
#include "LevelCompiler.h"
#include "enemies/BossGate.h"
#include "map/Catalogue.h"
#include "world/Collision.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <span>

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
    BlockType typeAt(int col, int row) const
    {
        return col == closedCol && row == closedRow ? BlockType::solid : plan.typeAt(col, row);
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
    const float fx = collision::blockOffset(x), fy = collision::blockOffset(y);
    return collision::insideBlockShape(grid.typeAt(cell.col, cell.row), fx, fy);
}

using heroMotion::Hero;
using heroMotion::step;
enum HeroInput { InputLeft = heroMotion::KeyLeft, InputRight = heroMotion::KeyRight, InputJump = heroMotion::KeyJump };

// Standing on a floor or a slope, not just held by a wall: the game also lets the hero jump
// again whenever he touches a wall or a ceiling, which would climb any wall, and now and then
// the second collision test of a frame leaves his feet a little inside the ground; a level
// must not need either.
bool onFloor(const Hero& hero, const Grid& grid)
{
    SweepResult hit;
    const float drop = gravity;
    return !insideSolid(grid, hero.x, hero.y) && collision::sweepPoint(grid, hero.x, hero.y + drop, 0, drop, hit) &&
           hit.vy == 0;
}

// What the player does from a standstill: hold one direction, maybe change it after some
// frames, and maybe jump at once. The plans of a family share their first frames: each turn is
// a branch off the move that never turns.
struct Branch {
    int switchFrame;      // from this frame on the second direction is held
    int secondDirection;
};

struct PlanFamily {
    bool jump;
    int firstDirection;   // -1 left, 0 none, 1 right
    std::vector<Branch> branches;  // by switch frame
};

std::vector<PlanFamily> makePlans()
{
    std::vector<PlanFamily> families;
    // Turning late in a jump lands on a ledge beside a shaft or curls back under an overhang.
    const int jumpTurns[] = {6, 14, 24, 36, 50};
    const int fallTurns[] = {6, 12, 20, 30};
    auto family = [&](bool jump, int first, std::span<const int> turns) {
        PlanFamily plans{jump, first, {}};
        for (int turn : turns)
            for (int second = -1; second <= 1; ++second)
                if (second != first)
                    plans.branches.push_back({turn, second});
        families.push_back(plans);
    };
    for (int first = -1; first <= 1; ++first)
        family(true, first, jumpTurns);
    for (int first : {-1, 1})
        family(false, first, fallTurns);
    return families;
}

struct Escape {
    Cell last;  // the block the hero was in before he left the map
    const char* side;
};

struct Reach {
    std::vector<char> passed;  // every block the hero's feet can pass through, row-major
    bool goal = false;         // an exit block, or the target block, was reached
    std::optional<Escape> escape;
    bool started = false;      // the start position holds the hero at all
    std::optional<Cell> deadEnd;  // a block he can stand in but never get on to the goal from

    bool passedThrough(Cell cell, int width) const { return passed[cell.col + cell.row * width] != 0; }
};

// Where the hero can go from the start: a search over the blocks he can stand in, trying from
// each the moves a player makes, simulated frame by frame with the game's own collision. The
// goal is any exit block and, when given, the target block.
class HeroSearch {
public:
    HeroSearch(const Grid& grid, std::optional<Cell> target)
        : grid_(grid), target_(target), plans_(makePlans())
    {
    }

    Reach run(float startX, float startY)
    {
        const std::size_t blocks = static_cast<std::size_t>(grid_.width()) * grid_.height();
        reach_.passed.assign(blocks, 0);
        slot_.assign(blocks, -1);
        Hero hero{startX, startY};
        if (!settle(hero, true))
            return reach_;
        reach_.started = true;
        discover(hero, -1);
        for (std::size_t next = 0; next < order_.size() && !reach_.escape; ++next) {
            const Cell cell = order_[next];
            current_ = static_cast<int>(next);
            const Hero landed = landing_[next];  // the lists grow as the moves find blocks
            tryFrom(landed);
            // Anywhere across the block he stands in: its left edge, its middle, its right edge.
            for (float offset : {0.5f, block / 2, block - 0.5f}) {
                Hero sample{cell.col * block + offset, cell.row * block + 1};
                const float top = sample.y;
                if (settle(sample, false) && sample.y - top < block)
                    tryFrom(sample);
            }
        }
        if (!reach_.escape)
            findDeadEnd();
        return reach_;
    }

private:
    static constexpr int longestFall = 600;  // frames

    const Grid& grid_;
    const std::optional<Cell> target_;
    const std::vector<PlanFamily> plans_;
    Reach reach_;
    // The blocks he can stand in, nearest the start first, and for each of them (by its place
    // in that order): how he first came to stand there, the blocks a move starts from to land
    // there, and whether a move from there gets to the goal. Only those blocks take room, so a
    // large level of open sky costs little.
    std::vector<int> slot_;                       // each block's place in the order, or -1
    std::vector<Cell> order_;
    std::vector<Hero> landing_;
    std::vector<std::vector<int>> reachedFrom_;
    std::vector<char> goalFrom_;
    int current_ = -1;                            // the place of the block whose moves are being tried

    int index(Cell cell) const { return cell.col + cell.row * grid_.width(); }

    bool outside(const Hero& hero) const
    {
        return hero.x < 0 || hero.x > grid_.width() * block || hero.y > grid_.height() * block;
    }

    void discover(const Hero& standing, int from)
    {
        const Cell cell = cellOf(standing.x, standing.y);
        if (!grid_.contains(cell.col, cell.row))
            return;
        int& at = slot_[index(cell)];
        if (at < 0) {
            at = static_cast<int>(order_.size());
            order_.push_back(cell);
            landing_.push_back(standing);
            reachedFrom_.emplace_back();
            goalFrom_.push_back(0);
        }
        if (from >= 0)
            reachedFrom_[at].push_back(from);
    }

    // Notes the block the feet are in; false once the hero has left the map or the level. A
    // way out is kept in `escape` when given, else in the search's result.
    bool track(const Hero& hero, Cell& last, std::optional<Escape>* escape = nullptr)
    {
        if (outside(hero)) {
            const char* side = hero.y > grid_.height() * block ? "at the bottom"
                                                               : (hero.x < 0 ? "to the left" : "to the right");
            std::optional<Escape>& kept = escape ? *escape : reach_.escape;
            if (!kept)
                kept = Escape{last, side};
            return false;
        }
        const Cell cell = cellOf(hero.x, hero.y);
        if (!grid_.contains(cell.col, cell.row))
            return true;
        last = cell;
        reach_.passed[index(cell)] = 1;
        const bool exit = grid_.typeAt(cell.col, cell.row) == BlockType::exit;
        if (exit || (target_ && cell == *target_)) {
            reach_.goal = true;
            if (current_ >= 0)
                goalFrom_[current_] = 1;
        }
        // The exit takes the hero out of the level: nothing after it counts.
        return !exit;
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
            if (!hero.inAir && onFloor(hero, grid_))
                return true;
        }
        return false;
    }

    // A move under way: where the hero is, the block he was last in, and how long the ground
    // has held him in the block he started from.
    struct Move {
        Hero hero;
        Cell last;
        int stuck = 0;
        int frame = 0;
    };

    // How one plan ended: where it landed, or how it left the map.
    struct Ending {
        std::optional<Hero> landed;
        std::optional<Escape> escape;
    };

    // Plays a move on with one direction held until it ends; before `stopAt` it hands the move
    // as it stands to `atFrame` first, for the plans that turn there.
    template <typename AtFrame>
    Ending play(Move move, Cell from, bool jump, int direction, const std::vector<int>& stopAt, AtFrame&& atFrame)
    {
        Ending ending;
        std::size_t nextStop = 0;
        for (; move.frame < longestFall; ++move.frame) {
            while (nextStop < stopAt.size() && stopAt[nextStop] == move.frame)
                atFrame(nextStop++, move);
            int input = direction < 0 ? InputLeft : (direction > 0 ? InputRight : 0);
            if (jump && move.frame == 0)
                input |= InputJump;
            step(move.hero, input, grid_);
            if (!track(move.hero, move.last, &ending.escape))
                break;
            if (move.hero.inAir || move.frame == 0 || !onFloor(move.hero, grid_))
                continue;
            const Cell now = cellOf(move.hero.x, move.hero.y);
            // A walk ends in the next block; a jump or a fall where it lands.
            if (jump || !(now == from)) {
                ending.landed = move.hero;
                break;
            }
            // Crossing a block takes him 20 frames; longer means a wall holds him.
            if (++move.stuck > 40)
                break;
        }
        return ending;
    }

    void tryFrom(const Hero& standing)
    {
        const Cell from = cellOf(standing.x, standing.y);
        for (const PlanFamily& family : plans_) {
            // The move that never turns, with the moves that turn taken from it where they part.
            std::vector<int> turns;
            for (const Branch& branch : family.branches)
                if (turns.empty() || turns.back() != branch.switchFrame)
                    turns.push_back(branch.switchFrame);
            std::vector<std::optional<Move>> parted(turns.size());
            const Ending straight = play(Move{standing, from}, from, family.jump, family.firstDirection, turns,
                                         [&](std::size_t turn, const Move& move) { parted[turn] = move; });
            // In the order the plans are listed, so the first way out found is the one reported.
            finish(straight);
            for (const Branch& branch : family.branches) {
                const std::size_t turn = std::find(turns.begin(), turns.end(), branch.switchFrame) - turns.begin();
                // A move that ended before its turn is the one that never turns.
                if (!parted[turn]) {
                    finish(straight);
                    continue;
                }
                finish(play(*parted[turn], from, family.jump, branch.secondDirection, {}, [](std::size_t, const Move&) {}));
            }
        }
    }

    void finish(const Ending& ending)
    {
        if (ending.escape && !reach_.escape)
            reach_.escape = ending.escape;
        if (ending.landed)
            discover(*ending.landed, current_);
    }

    // Walks the moves backwards from every block that gets to the goal; the first block in
    // the search's order that is left behind is a trap.
    void findDeadEnd()
    {
        std::vector<char> onTheWay(goalFrom_);
        std::vector<int> pending;
        for (std::size_t at = 0; at < onTheWay.size(); ++at)
            if (onTheWay[at])
                pending.push_back(static_cast<int>(at));
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            for (int from : reachedFrom_[at])
                if (!onTheWay[from]) {
                    onTheWay[from] = 1;
                    pending.push_back(from);
                }
        }
        for (std::size_t at = 0; at < order_.size(); ++at)
            if (!onTheWay[at]) {
                reach_.deadEnd = order_[at];
                return;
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

bool isPlaced(const PlacedObject& object, PlacedRole role)
{
    const CatalogueEntry* entry = catalogueEntry(object.what);
    return entry && entry->role == role;
}

bool pictureInView(const LevelPlan& plan, PlacedRole role, const std::function<bool(float, float)>& inView)
{
    return std::any_of(plan.objects.begin(), plan.objects.end(),
                       [&](const PlacedObject& object) { return isPlaced(object, role) && inView(object.x, object.y); });
}

// A player who cannot see where a level ends, or where the way down to the boss is, wanders.
void checkSigns(const LevelPlan& plan, const std::string& sourceName)
{
    for (const ExitZone& zone : exitZones(plan.width, plan.height, plan.types))
        if (!pictureInView(plan, PlacedRole::ExitPicture, [&](float x, float y) { return inViewOf(zone, x, y); }))
            fail(sourceName, placeOf(plan, {zone.left, zone.top}), "exit-picture",
                 "no exit picture in view of the way out at " + blockName({zone.left, zone.top}));
    const GridBlock gate{bossGateColumn, bossGateRow};
    if (plan.bossLevel &&
        !pictureInView(plan, PlacedRole::GatePicture, [&](float x, float y) { return inViewOf(gate, x, y); }))
        fail(sourceName, plan.bossPlace, "gate-picture",
             "no BossGateMark in view of the boss's gate, " + blockName({gate.col, gate.row}));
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
        // A picture is scenery: it may stand on the ground's edge or reach into the rock.
        const CatalogueEntry* entry = catalogueEntry(object.what);
        if (!(entry && isPicture(entry->role)) && insideSolid(grid, object.x, object.y))
            fail(sourceName, object.where, "object-in-solid",
                 object.name + " lies inside the solid " + blockName(cellOf(object.x, object.y)));
    }

    // Walking up a slope into a block sitting on its top throws the hero back down it, over
    // and over: the game's two collision tests of a frame disagree there.
    for (int row = 1; row < plan.height; ++row)
        for (int col = 0; col < plan.width; ++col) {
            const BlockType type = plan.typeAt(col, row);
            if (isSlope(type) && plan.typeAt(col, row - 1) == BlockType::solid)
                fail(sourceName, placeOf(plan, {col, row}), "open-slope", "a solid block sits on this slope");
        }

    const PlacedObject* boss = nullptr;
    Cell gate{bossGateColumn, bossGateRow};
    if (plan.bossLevel) {
        if (!grid.contains(gate.col, gate.row))
            fail(sourceName, plan.bossPlace, "boss-gate",
                 "the boss's gate, " + blockName(gate) + ", lies outside the map");
        if (plan.typeAt(gate.col, gate.row) != BlockType::empty)
            fail(sourceName, placeOf(plan, gate), "boss-gate", "the boss's gate, " + blockName(gate) + ", is not free");
        boss = findObject(plan, "DarkGuild");
        if (!boss)
            fail(sourceName, plan.bossPlace, "boss-gate", "the boss's level has no DarkGuild");
    }

    // The boss stands where he drops to; the hero has to get there, and only through the gate.
    std::optional<Cell> bossCell;
    if (boss) {
        Hero bossFeet{boss->x, boss->y};
        for (int frame = 0; frame < 600 && bossFeet.inAir; ++frame)
            step(bossFeet, 0, grid);
        bossCell = cellOf(bossFeet.x, bossFeet.y);
        if (!grid.contains(bossCell->col, bossCell->row))
            fail(sourceName, boss->where, "boss-reachable", "the DarkGuild falls out of the map");
    }

    HeroSearch search(grid, bossCell);
    const Reach reach = search.run(start->x, start->y);
    if (reach.escape)
        fail(sourceName, placeOf(plan, reach.escape->last), "closed-map",
             std::string("the hero can leave the map here, ") + reach.escape->side);
    if (!reach.started && !reach.goal)
        fail(sourceName, start->where, "closed-map", "nothing holds the hero at the start");

    if (bossCell) {
        if (!reach.passedThrough(*bossCell, plan.width))
            fail(sourceName, boss->where, "boss-reachable", "the DarkGuild cannot be reached from the start");
        const Grid shut{plan, gate.col, gate.row};
        if (HeroSearch(shut, bossCell).run(start->x, start->y).passedThrough(*bossCell, plan.width))
            fail(sourceName, boss->where, "boss-gate",
                 "the DarkGuild can be reached without passing the boss's gate, " + blockName(gate));
    } else {
        bool anyExit = false;
        for (BlockType type : plan.types)
            anyExit = anyExit || type == BlockType::exit;
        if (!anyExit)
            fail(sourceName, plan.gridPlace, "exit-reachable", "the grid has no exit block");
        if (!reach.goal)
            fail(sourceName, start->where, "exit-reachable",
                 "no exit block can be reached from the start by running and jumping");
    }
    for (const PlacedObject& object : plan.objects) {
        if (!object.pickUp)
            continue;
        Hero dropped{object.x, object.y};
        for (int frame = 0; frame < 600 && !onFloor(dropped, grid); ++frame)
            step(dropped, 0, grid);
        const Cell lies = cellOf(dropped.x, dropped.y);
        if (!grid.contains(lies.col, lies.row) || !reach.passedThrough(lies, plan.width))
            fail(sourceName, object.where, "pickup-reachable", object.name + " lies where the hero cannot get to");
    }
    if (reach.deadEnd)
        fail(sourceName, placeOf(plan, *reach.deadEnd), "no-dead-end",
             std::string("the hero can get here but never on to ") + (bossCell ? "the DarkGuild" : "an exit"));
    checkSigns(plan, sourceName);
}
