/*
 * Gives the shared values their state before any level runs.
 */
#include "app/Globals.h"

sf::RenderWindow* theWindow = nullptr;
bool fullscreen = true;
World* currentWorld = nullptr;
int totalKills = 0;
float difficultyFactor = 1.0f;
bool bossKilled = false;
