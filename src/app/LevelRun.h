// One attempt at one level: everything built before its first frame and taken down after
// its last (music, the start picture, the fades, the start, exit and death sequences, the
// World and the camera), and the per-frame loop in between.
#pragma once

#include "app/GameFlow.h"
#include "app/HeldInput.h"
#include "map/LevelBackdrop.h"
#include "performance/Performance.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>
#include <string>
#include <vector>

class World;

// The music of a level and its volume (0 to 100).
struct LevelMusic {
    const char* path;
    float volume;
};
LevelMusic levelMusic(int level, bool creditsMode);

// "credits.lvl", or "level" + number + ".lvl".
std::string levelFileName(int level, bool creditsMode);

float difficultyFactorFor(int difficulty);

// Where the camera looks: it follows the hero but never shows past the map's sides, with the
// hero a third of the half height below the middle of the screen.
sf::Vector2f cameraCentre(float playerX, float playerY, int mapWidth, float halfHeight);

class LevelRun {
public:
    enum class Outcome { Running, Completed, Failed, Left };

    // Sets the level up; the World comes from the level file of flow.level.
    explicit LevelRun(FlowState& flow);
    ~LevelRun();

    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Runs frames until the level ends, then tears it down.
    void run();

    // One pass of the frame loop with the events and held keys of this frame.
    Outcome frame(const std::vector<sf::Event>& events, const HeldInput& input);

    // Stores the level time, stops the music and lets the World go; the sequences and
    // pictures stay until the run is destroyed.
    void tearDown();

    World& world() { return *world_; }
    Performance& startSequence() { return startSequence_; }
    Performance& exitSequence() { return exitSequence_; }
    Performance& deathSequence() { return deathSequence_; }
    sf::Music& music() { return music_; }
    const sf::Sprite& levelStartSprite() const { return levelStartSprite_; }
    const sf::View& levelView() const { return levelView_; }

private:
    void handleEvent(const sf::Event& event, const HeldInput& input);
    void handleCheatKey(const sf::Event::KeyEvent& key, sf::Vector2f mouse);
    void markCheated();
    void exitDetection();
    void moveCamera();
    void draw();
    sf::Vector2f toWorld(sf::Vector2i pixel) const;

    FlowState& flow_;
    sf::Music music_;
    float musicVolume_;
    sf::Sprite levelStartSprite_;
    sf::RectangleShape blackCurtain_;
    sf::RectangleShape whiteFlash_;
    Performance startSequence_;
    Performance exitSequence_;
    Performance deathSequence_;
    std::unique_ptr<World> world_;
    std::unique_ptr<LevelBackdrop> backdrop_;
    sf::View levelView_;
    bool editorMode_ = false;  // the game itself never switches the editor on
    bool tornDown_ = false;
};
