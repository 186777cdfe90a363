// The game's figures, painted anywhere: in figure-local coordinates, feet at (0, 0), facing
// +x. The screens and cutscenes use them at large sizes.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// The hero as the game assembles him, one of the body frames, the gun turned by aim
// degrees (negative aims up). head: 0 his own, 1 the cheat head, 2 the party hat.
// Unarmed, he raises both fists instead.
void paintHero(cairo_t* cr, int bodyFrame, double aimDegrees, int head = 0, bool armed = true);

// The hero's own head alone, in the head picture's coordinates: 32 x 32, the skull's centre at (16, 16).
void paintHeroHead(cairo_t* cr);

// One frame of an actor kind, by folder and frame name as the game names the files.
void paintActor(cairo_t* cr, const std::string& kind, const std::string& frame);

// The tool files that shape the pictures of these actor kinds (by folder), for the recipes
// of pictures that paint them.
std::vector<std::string> actorSources(const std::vector<std::string>& folders);
