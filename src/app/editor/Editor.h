// The level editor inside every level run: a free camera over the level's blocks, their
// collision types and placed objects, where the designer paints, places, deletes and saves.
#pragma once

#include "app/FrameInput.h"
#include "map/MapCatalogue.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sf {
class Window;
}
class Map;
class World;

// What the editor shows this frame, chosen by the keys held: V, B, N, M in that order, else the map.
enum class EditorMode { Map, Palette, Enemies, PowerUps, Specials };
EditorMode editorMode(const EditorHeld& held);

// The editor's held keys and buttons at this moment.
EditorHeld readEditorHeld(const sf::Window& window);

// The block picture under the mouse in the palette (16 columns of 48-pixel cells below a
// 64-pixel preview row), or −1; never an index the map would refuse.
int paletteIndex(sf::Vector2f mouse);

// The block column and row under a world point; −1 left of or above the map.
sf::Vector2i mouseBlock(sf::Vector2f mouse);

// The painting of one frame on the block under the mouse: the brushes with the left button,
// a cleared block with the right one (after the brushes), then the type of the type key held.
void paintBlock(Map& map, sf::Vector2f mouse, const EditorHeld& held, int fgBrush, int bgBrush);

// Whether a point lies in a placed object's marker box, edges included.
bool markerContains(const MapEntity& entity, sf::Vector2f point);

// Removes every record whose marker box holds the point; returns how many went.
int deleteMarkersAt(std::vector<MapEntity>& entities, sf::Vector2f point);

// The file the editor saves a level to: beside the level, never over it.
std::string editorSaveName(const std::string& levelFileName);

class Editor {
public:
    // A replay being played back plays its saves without writing a file (`writesFiles` false).
    Editor(World& world, std::string levelFileName, bool writesFiles = true);

    // Editor mode on, looking where the level's camera looks; or off again.
    void switchOn(const sf::View& levelView);
    void switchOff();

    // A key pressed while the editor is on (neither Escape nor Alt+Return); the mouse point is
    // the frame's, under the view of the last frame.
    void handleEditorKey(const KeyPress& key, sf::Vector2f mouse);

    // The frame's edits by the held keys and buttons: brushes from the palette, painting and
    // typing on the map. The drawing of the same frame shows what this frame saw.
    void edit(const EditorHeld& held, sf::Vector2f mouse);

    // Whether the level's backdrop is drawn behind the editor this frame.
    bool showsBackdrop() const { return !held_.palette; }

    // Draws the frame's mode under its own view, then the read-out.
    void drawEditor(sf::RenderTarget& target);

    // Writes the map beside the level file; a failure is shown and logged, and every edit stays.
    bool save();

    const std::string& readOut() const { return buffer_; }
    const sf::Text& text() const { return text_; }
    const std::string& saveName() const { return saveName_; }

    float camX = 0;  // world position of the editor view's top-left corner
    float camY = 0;
    float zoom = 1;  // above 1 shows less of the map
    sf::View view{sf::FloatRect(0, 0, 1000, 1000)};
    bool active = false;
    sf::RectangleShape boundary;  // the map's outline
    int fgBrush = 0;              // block pictures painted with the left button
    int bgBrush = 0;
    World* world;
    // A chooser's icons, made the first time the editor needs them: a level played without the
    // editor has no use for the pictures of every kind of enemy and sign.
    const ChooserList& enemyChoices() { return choices(enemyChoices_, enemyChooser); }
    const ChooserList& powerUpChoices() { return choices(powerUpChoices_, powerUpChooser); }
    const ChooserList& specialChoices() { return choices(specialChoices_, specialChooser); }
    int selectedEnemy;  // the whats placed by E, P and O
    int selectedPowerUp;
    int selectedSpecial;

private:
    std::optional<ChooserList> enemyChoices_, powerUpChoices_, specialChoices_;
    static const ChooserList& choices(std::optional<ChooserList>& list, const ChooserKind& kind);
    void place(int type, int what, sf::Vector2f mouse);
    void pickFromChooser(const ChooserList& list, int& selection, const EditorHeld& held);
    void drawPalette(sf::RenderTarget& target, sf::Vector2f mouse);
    void drawMap(sf::RenderTarget& target, sf::Vector2f mouse);
    void drawHover(sf::RenderTarget& target, sf::Vector2f corner, float size);
    void placeText(sf::RenderTarget& target);

    std::string saveName_;
    EditorHeld held_;     // this frame's keys and buttons
    sf::Vector2f mouse_;  // this frame's mouse point
    sf::Clock frameClock_;
    bool writesFiles_;
    std::string saveStatus_;  // the last save's outcome, kept on screen until the next
    sf::Text text_;
    std::string buffer_;
};
