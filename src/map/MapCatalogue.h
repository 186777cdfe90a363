// The editor's view of the catalogue: names, the icon choosers and the markers of placed objects.
#pragma once

#include "map/Catalogue.h"
#include "map/Map.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include "app/Resources.h"

#include <array>
#include <span>
#include <vector>

// "???" for numbers outside the catalogue.
const char* whatName(int what);
const char* typeName(int type);

// The editor's three choosers: the type whose numbers each offers, and the entry it starts on.
struct ChooserKind {
    int type;
    int initialSelection;
};
extern const ChooserKind enemyChooser;
extern const ChooserKind powerUpChooser;
extern const ChooserKind specialChooser;

struct ChooserEntry {
    const Picture* icon;  // owned by the image cache
    int what;
};
using ChooserList = std::vector<ChooserEntry>;

// A chooser's numbers in the order of their places in the catalogue.
std::vector<int> chooserWhats(const ChooserKind& kind);

// Loads the icons of a chooser through the image cache.
ChooserList makeChooserList(const ChooserKind& kind);

// Where each icon of a chooser goes: laid out like text from (0, 0), a new row once a row reaches 600 pixels.
std::vector<sf::IntRect> chooserLayout(const std::vector<sf::Vector2u>& iconSizes);

// The first icon whose rectangle holds the mouse, edges included, while the button is held; else −1.
int chooserPick(const std::vector<sf::IntRect>& layout, sf::Vector2f mouse, bool buttonHeld);

// Draws a chooser with the selected icon in red and handles a click. Returns the index picked
// in this call or −1; a pick also sets `selection` to the entry's what.
int drawChooser(sf::RenderTarget& target, const ChooserList& list, int& selection, sf::Vector2f mouse,
                bool buttonHeld);
int drawChooser(const ChooserList& list, int& selection);  // theWindow and the real mouse

// A box standing on each placed object's point, with its kind and type written above it.
void drawMapEntityMarkers(sf::RenderTarget& target, const Map& map);
void drawMapEntityMarkers(const Map& map);
