// The block the boss makes solid once he has seen the hero, closing the way back, unless a
// level names another; shared with the level tools, which check that the boss's level leaves
// it free.
#pragma once

inline constexpr int bossGateColumn = 82;
inline constexpr int bossGateRow = 17;
