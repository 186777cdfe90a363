// The level compiler: a level written as a character grid with a legend and a list of
// placed objects becomes the game's level file. Block pictures are chosen from each block's
// neighbours, so ground, walls, ceilings, slopes and masonry join up.
//
// Source format (one statement per line; ';' starts a comment outside the grid):
//
//   boss                        optional: the boss's level, whose gate block the rules check
//   placed-signs                optional: the signs at the ways out (and the mark over the
//                               boss's gate) are among the objects; the compiler adds none
//   legend                      optional: characters beyond the built-in ones
//     t  empty  bg=woods_misc/tent1
//     k  solid  fg=castle/wood_box_1x1
//   end
//   grid                        every line up to "end" is one row of blocks, top row first
//     ....t....
//     #########
//   end
//   objects                     catalogue name, block column and row, optional pixel offset
//     StartPosition  1 0
//     Ale            4 0  10 -5
//     BadBrother     px 400 100
//   end
//
// A legend entry is a character, a block type (empty, solid, slope-up, slope-down, exit) and
// the foreground and background pictures: a picture name below images/blocks (without
// ".png"), its index, several names joined by '|' (one is picked per block), or a tile set
// (@ground, @dirt, @castle, @cave, @hill) that picks the picture from the neighbours.
//
// A way out (exit blocks side by side or one above another) gets a sign the player can see:
// unless the source says placed-signs, the compiler stands one at the side the hero comes in
// from, both posts on the ground in view of the way out, or hangs it in the way out where no
// ground near it holds one, in the look of the blocks around it (WoodsExit, CaveExit,
// CastleExit), wherever no sign is in view already, its own for a neighbouring way out
// included; and a BossGateMark over the boss's gate.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

// The characters every level may use without a legend, each written as its legend line.
std::span<const char* const> builtInCharacters();

// The message names the source, line and column: "levels/x.txt:3:7: unknown character 'Q'".
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the playability rules of LevelValidator.h are checked; pictures of a few blocks,
// as the tiling tests make, skip them.
enum class LevelRules { check, skip };

// The most blocks a level's side may have: beyond 2^18 pixels the game's float positions no
// longer hold the fractions of a pixel its collision works with.
inline constexpr int largestPlayableSide = 4096;

// Returns the level file's text. Throws LevelError on bad input or a broken rule.
std::string compileLevel(const std::string& source, const std::string& sourceName,
                         LevelRules rules = LevelRules::check);
