// The rules a level must keep to be playable, checked before its file is written: one start,
// an exit the hero can get to by running and jumping as he really does, no way out of the
// map at the sides or the bottom, no trap he cannot leave, no object inside rock, no pick-up
// out of his reach, on the boss's level a free gate block that is the only way to the boss,
// and a picture in view of every way out and of the boss's gate.
#pragma once

#include "map/Block.h"
#include "world/HeroMotion.h"

#include <string>
#include <vector>

struct SourcePlace {
    int line = 0, column = 0;
};

struct PlacedObject {
    std::string name;  // the catalogue name as the source writes it
    float x = 0, y = 0;
    SourcePlace where;
    bool pickUp = false;  // a power-up, which the hero must be able to get to
    int what = -1;        // the catalogue number
};

// What the rules read of a parsed level.
struct LevelPlan {
    int width = 0, height = 0;
    std::vector<BlockType> types;  // collision type of each block, row-major
    std::vector<int> rowLines;  // the source line of each grid row
    SourcePlace gridPlace;      // the 'grid' statement
    SourcePlace objectsPlace;   // the first 'objects' statement; the grid's when there is none
    bool bossLevel = false;
    SourcePlace bossPlace;      // the 'boss' statement
    std::vector<PlacedObject> objects;

    BlockType typeAt(int col, int row) const { return types[col + row * width]; }
};

// Throws LevelError naming the place and the rule: "x.txt:4:7: closed-map: ...".
void validateLevel(const LevelPlan& plan, const std::string& sourceName);
