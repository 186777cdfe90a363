// The few values that the screens, the running level and the entities share.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

class World;

extern sf::RenderWindow* theWindow;  // the one window, owned by the ProgramRun; re-created in place
extern bool fullscreen;              // whether theWindow is created full-screen
extern World* currentWorld;          // the running level's World; null outside a level
extern int totalKills;               // kills of the earlier completed levels of this game
extern float difficultyFactor;       // 1.0, 1.35 or 1.75: enemy speed, health and melee damage
extern bool bossKilled;           // set by the boss's death; ends the level like the exit
