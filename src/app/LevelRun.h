// One attempt at one level: everything built before its first frame and taken down after
// its last (music, the start picture, the fades, the start, exit and death sequences, the
// World and the camera), and the per-frame loop in between.
#pragma once

#include "app/FlashShade.h"
#include "app/FlowState.h"
#include "app/FrameInput.h"
#include "app/LevelTable.h"
#include "app/records/GhostTrack.h"
#include "app/replays/Replay.h"
#include "map/LevelBackdrop.h"
#include "performance/Performance.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class Editor;
class ReplayRecorder;
class HUD;
class World;

float difficultyFactorFor(int difficulty);

// Where the camera looks: it follows the hero but never shows past the map's sides, with the
// hero a third of the half height below the middle of the screen.
sf::Vector2f cameraCentre(float playerX, float playerY, int mapWidth, float halfHeight);

// What the window asks of a running level besides the input it plays: never part of a replay.
struct WindowRequests {
    bool pause = false;       // the pause key was pressed
    bool unfocused = false;   // the window does not have the keyboard
    bool settings = false;    // the settings screen was asked for during the pause
    bool restart = false;     // the race is to start again at once
};

// Where the hero aims with the pad's right stick: on a circle around him, in the stick's direction.
sf::Vector2f padAimPoint(float heroX, float heroY, sf::Vector2f direction);

// Whether a level pauses or goes on: the pause key switches, a window without the keyboard
// pauses; the editor (whose own P places a power-up) is never paused.
enum class PauseChange { None, Pause, Resume };
PauseChange pauseChange(bool paused, bool editorOn, const WindowRequests& requests);

class LevelRun {
public:
    enum class Outcome { Running, Completed, Failed, Left };

    // Sets the level up; the World comes from the level file of flow.level. The seed starts
    // the simulation's random stream, so a seed and the inputs fix how the level plays.
    LevelRun(FlowState& flow, std::uint32_t seed);
    ~LevelRun();

    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Runs frames in the window until the level ends, then tears it down. With a recorder,
    // every frame's input and the state hashes are written as a replay.
    void run(ReplayRecorder* recorder = nullptr);

    // The simulation's fingerprint now (positions, health, counters, the random stream).
    std::uint64_t stateHash() const;
    // Frames stepped so far.
    std::uint32_t frames() const { return frames_; }

    // This frame's input from the window: held keys, the mouse point under the level view of
    // the last frame, and the key presses, read through the event pump. The pause key and the
    // window's focus go to `requests` instead.
    FrameInput readInput(WindowRequests& requests);

    // Advances the level by one frame: keys, sequences, exit detection, aim, the hero's input,
    // the World and the audio listener. Touches no window.
    Outcome step(const FrameInput& input);

    // step(), with the input and, when one is due, the state hash written to the recorder.
    Outcome recordedStep(const FrameInput& input, ReplayRecorder* recorder);
    // Begins and ends the run's record.
    void beginRecording(ReplayRecorder* recorder) const;
    void endRecording(ReplayRecorder* recorder, Outcome outcome) const;

    // Moves the camera, draws the level and its overlays, and displays the frame.
    void present();

    // The last picture of a level that ended: black.
    void presentEnd();

    // Holds the level, its music and its sounds where they are, and the statistics' clock; the
    // picture stays, darkened, under "PAUSED". Nothing of it reaches a replay.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // The standing level under the pause caption.
    void presentPaused();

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
    Editor& editor() { return *editor_; }
    bool editorMode() const;

    // Whether a cheat or the editor has touched this level so far.
    bool cheated() const { return flow_.cheatedThisLevel; }

    // The run as a replay file's bytes, once run() is over.
    const std::string& recordedRun() const { return runRecord_.bytes(); }

    // The best run's hero, drawn beside the live one; null for none. Kept by the caller.
    void showGhost(const GhostTrack* ghost) { ghost_ = ghost; }

    // Words over the level's picture ("DEMO"); none when empty.
    void showCaption(std::string caption) { caption_ = std::move(caption); }

private:
    void handleCheatKey(const KeyPress& key, sf::Vector2f mouse);
    void markCheated();
    void toggleEditor();
    void exitDetection();
    void moveCamera();
    void draw();
    // step(), with the input and the state hashes written to every recorder given.
    Outcome stepRecordedBy(const FrameInput& input, std::initializer_list<ReplayRecorder*> recorders);
    void drawTimer(sf::Vector2f corner);
    void drawCaption(sf::Vector2f corner);
    void readPads(FrameInput& input, WindowRequests& requests, sf::Vector2i mouse);
    sf::Vector2f toWorld(sf::Vector2i pixel) const;
    sf::Vector2f pictureToLevel(sf::Vector2f picturePoint) const;

    FlowState& flow_;
    const LevelInfo& info_;
    sf::Music music_;
    float musicVolume_;
    sf::Sprite levelStartSprite_;
    sf::RectangleShape blackCurtain_;
    sf::RectangleShape whiteFlash_;
    FlashShade deathFlashShade_;  // how bright whiteFlash_ is drawn
    Performance startSequence_;
    Performance exitSequence_;
    Performance deathSequence_;
    std::unique_ptr<HUD> hud_;
    std::unique_ptr<World> world_;
    // Declared after the World, so currentWorld is cleared before the World goes, even when
    // set-up throws half-way.
    struct CurrentWorldBinding {
        ~CurrentWorldBinding();
        void bind(World* world);
    } currentWorldBinding_;
    std::unique_ptr<LevelBackdrop> backdrop_;
    std::unique_ptr<Editor> editor_;  // edits the World's map, so it goes before the World
    sf::View levelView_;
    std::vector<WorldBox> covered_;  // this frame's parts of the view that something opaque will paint
    std::uint32_t frames_ = 0;
    ReplayRecorder runRecord_;
    const GhostTrack* ghost_ = nullptr;
    std::string caption_;
    bool tornDown_ = false;
    bool paused_ = false;
    bool musicPaused_ = false;  // the music was playing when the pause began
    sf::Vector2f padAim_{1, 0};  // the right stick's last direction
    bool aimingWithPad_ = false; // until the mouse moves again
    sf::Vector2i lastMouse_;    // the mouse in window pixels in the last frame
    sf::Clock levelClock_;      // since the level began
    sf::Clock pauseClock_;      // since the pause began
    sf::Time pausedFor_;        // pauses of earlier frames, left out of the level's time
};
