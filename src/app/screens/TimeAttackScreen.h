// The time attack's list: the levels finished on each difficulty with their best times, and the
// choice of one to play alone from its start.
#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <optional>
#include <vector>

struct FlowState;

inline constexpr int timeAttackDifficulties = 3;

struct TimeAttackModel {
    std::array<std::vector<int>, timeAttackDifficulties> levels;  // on offer, per difficulty
    int row = 0;         // in rows()
    int difficulty = 0;  // the column chosen

    // Every level on offer on any difficulty, in order.
    std::vector<int> rows() const;
    bool playable(int level, int difficulty) const;
};

enum class TimeAttackChoice { None, Moved, Play, Leave };

// Up and down choose the level, left and right the difficulty; Return or Space plays a level
// on offer on the difficulty chosen, Escape leaves.
TimeAttackChoice handleTimeAttackKey(TimeAttackModel& model, sf::Keyboard::Key key);

// Sets the flow up for the chosen level's race.
void startTimeAttack(FlowState& flow, int level, int difficulty);

// Runs the list until a level is chosen (true, the flow set up for it) or the player leaves.
bool runTimeAttack(FlowState& flow);
