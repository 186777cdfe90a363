// The text shown after the last level of the game, until Escape or the window closes.
#pragma once

extern const char* const closingText;

void runEndOfBeta();
