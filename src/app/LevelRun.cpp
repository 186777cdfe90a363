#include "app/LevelRun.h"

#include "actors/Explosion.h"
#include "actors/Player.h"
#include "actors/SpriteTools.h"
#include "app/DataFiles.h"
#include "app/editor/Editor.h"
#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/Gamepad.h"
#include "app/HeldInput.h"
#include "app/InputFile.h"
#include "app/Settings.h"
#include "app/screens/SettingsScreen.h"
#include "app/PictureCoverage.h"
#include "app/Random.h"
#include "app/records/RunTime.h"
#include "app/replays/Replay.h"
#include "app/Resources.h"
#include "app/SharpSampling.h"
#include "app/Translate.h"
#include "app/Window.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"
#include "enemies/CreditsEnemy.h"
#include "performance/Actions.h"
#include "world/HUD.h"
#include "world/Profiler.h"
#include "world/StateHash.h"
#include "world/World.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <cmath>
#include <iostream>

float difficultyFactorFor(int difficulty)
{
    return difficulty == 2 ? 1.75f : (difficulty == 1 ? 1.35f : 1.0f);
}

PauseChange pauseChange(bool paused, bool editorOn, const WindowRequests& requests)
{
    if (editorOn)
        return PauseChange::None;
    if (paused)
        return requests.pause ? PauseChange::Resume : PauseChange::None;
    return requests.pause || requests.unfocused ? PauseChange::Pause : PauseChange::None;
}

sf::Vector2f padAimPoint(float heroX, float heroY, sf::Vector2f direction)
{
    // Around his shoulders, far enough that the crosshair clears his head at any angle.
    constexpr float shoulderHeight = 36;
    constexpr float radius = 180;
    return {heroX + direction.x * radius, heroY - shoulderHeight + direction.y * radius};
}

sf::Vector2f cameraCentre(float playerX, float playerY, int mapWidth, float halfHeight)
{
    // The lower bound first, so a narrow map pins the camera left of centre.
    float x = std::max(playerX, 400.0f);
    x = std::min(x, mapWidth * static_cast<float>(blockSize) - 400.0f);
    // Cut to whole thousandths (toward zero), so the view never lands between them.
    x = static_cast<float>(std::trunc(static_cast<double>(x) * 1000.0) / 1000.0);
    return {x, playerY - halfHeight / 3};
}

void LevelRun::CurrentWorldBinding::bind(World* world)
{
    currentWorld = world;
}

LevelRun::CurrentWorldBinding::~CurrentWorldBinding()
{
    currentWorld = nullptr;
}

LevelRun::LevelRun(FlowState& flow, std::uint32_t seed)
    : flow_(flow), info_(levelInfo(flow.level, flow.creditsMode))
{
    Random::seed(seed);
    difficultyFactor = difficultyFactorFor(flow.difficulty);
    flow.levelStats = LevelStats();
    hud_ = std::make_unique<HUD>();
    // A level played unheard (checked, or shown under the menus) leaves their listener alone.
    if (soundEnabled)
        setLevelAudioSettings();

    musicVolume_ = info_.musicVolume;
    music_.setLoop(true);
    // A missing track leaves the level silent; the log says why.
    if (std::string problem; !openMusicTrack(music_, info_.music, problem))
        std::cerr << "LevelRun: " << info_.music << " " << problem << std::endl;
    music_.setVolume(musicTrackVolume(musicVolume_));

    const Picture& startPicture = loadImage("./images/hud/levelstart.png");
    showCentred(levelStartSprite_, startPicture);
    levelStartSprite_.setColor(sf::Color::White);
    startSequence_.addThread().add(std::make_unique<PAFadeDrawable>(&levelStartSprite_, false), 1.5f);

    blackCurtain_.setSize({800, 600});
    blackCurtain_.setFillColor(sf::Color::Black);
    whiteFlash_.setSize({800, 600});
    whiteFlash_.setFillColor(sf::Color::White);

    exitSequence_.addThread().add(std::make_unique<PAFadeDrawable>(&blackCurtain_, true), 1.0f);
    exitSequence_.addThread().add(std::make_unique<PAPlayerMoveX>(), 1.0f);
    exitSequence_.addThread().add(std::make_unique<PAFadeOutMusic>(music_, musicVolume_), 1.0f);

    PerformanceThread& flash = deathSequence_.addThread();
    flash.add(std::make_unique<PAFadeDrawable>(&whiteFlash_, true), 2.2f);
    flash.add(std::make_unique<PAFadeDrawable>(&whiteFlash_, false), 0.1f);
    PerformanceThread& hero = deathSequence_.addThread();
    hero.add(std::make_unique<PAVarrokDying>(), 2.2f);
    hero.add(std::make_unique<PAVarrokExplode>(), 2.8f);

    const std::string levelFile = flow.levelFile.empty() ? levelFileName(flow.level, flow.creditsMode) : flow.levelFile;
    world_ = std::make_unique<World>(levelFile);
    currentWorldBinding_.bind(world_.get());
    world_->setRandomSpawning(!flow.creditsMode);
    world_->setBossGate(info_.gateColumn, info_.gateRow);
    if (flow.creditsMode)
        addCreditsFigures(*world_);
    editor_ = std::make_unique<Editor>(*world_, levelFile, !flow.playback);

    // Replays are checked with no window at all.
    levelView_ = theWindow ? pictureView() : sf::View(sf::FloatRect(0, 0, pictureWidth, pictureHeight));
    startSequence_.start();
    // Invisible until the exit fades it in; the fade keeps the black it was made with.
    blackCurtain_.setFillColor(sf::Color(255, 255, 255, 0));
    flow.showMenus = false;

    backdrop_ = std::make_unique<LevelBackdrop>(info_.look, world_->map());
    world_->setSpawnKinds(info_.spawnKinds);

    levelClock_.restart();
    world_->hero().invulnerable = 180;
    if (soundEnabled)
        music_.play();
    if (info_.startLine)
        world_->hero().say(VoiceLevelStart, false);
}

LevelRun::~LevelRun()
{
    tearDown();
}

void LevelRun::tearDown()
{
    if (tornDown_)
        return;
    tornDown_ = true;
    editor_.reset();
    if (world_)
        flow_.levelStats = world_->stats();
    currentWorldBinding_.bind(nullptr);
    world_.reset();
    resetAudioSettings();
    const sf::Time paused = pausedFor_ + (paused_ ? pauseClock_.getElapsedTime() : sf::Time::Zero);
    flow_.levelStats.levelTime = (levelClock_.getElapsedTime() - paused).asSeconds();
    if (paused_)
        WeakSoundManager::global().resumeAll();
    paused_ = false;
    music_.stop();
}

void LevelRun::run(ReplayRecorder* recorder)
{
    // Kept in memory whatever else records it: a finished run may become a record.
    runRecord_.openInMemory();
    beginRecording(&runRecord_);
    beginRecording(recorder);
    // The level reads the pads itself: A jumps here rather than standing for Space.
    EventPump::setPadsAsKeys(false);
    struct PadsBackToKeys {
        ~PadsBackToKeys() { EventPump::setPadsAsKeys(true); }
    } padsBack;
    Outcome outcome = Outcome::Running;
    while (outcome == Outcome::Running) {
        if (!theWindow->isOpen()) {
            outcome = Outcome::Left;
            break;
        }
        WindowRequests requests;
        FrameInput input = readInput(requests);
        if (requests.restart) {
            flow_.restartRequested = true;
            outcome = Outcome::Left;
            break;
        }
        const PauseChange change = pauseChange(paused_, editorMode(), requests);
        if (paused_) {
            if (change == PauseChange::Resume)
                resume();
            if (requests.settings && paused_) {
                EventPump::setPadsAsKeys(true);
                runSettings(info_.music);
                EventPump::setPadsAsKeys(false);
                music_.setVolume(musicTrackVolume(musicVolume_));
                continue;
            }
            // Only the ways out of the level count during a pause; they play as a frame of the level.
            std::erase_if(input.keys, [](const KeyPress& key) { return key.code != sf::Keyboard::Escape; });
            if (!input.closed && input.keys.empty()) {
                if (paused_)
                    presentPaused();
                else
                    present();
                continue;
            }
        }
        outcome = stepRecordedBy(input, {&runRecord_, recorder});
        if (outcome == Outcome::Running) {
            present();
            if (change == PauseChange::Pause)
                pause();
        } else if (outcome != Outcome::Left) {
            presentEnd();
        }
    }
    // The screens after the level place their pictures at the scale chosen from here on.
    endLevelFrames();
    endRecording(&runRecord_, outcome);
    endRecording(recorder, outcome);
    flow_.levelCompleted = outcome == Outcome::Completed;
    tearDown();
}

LevelRun::Outcome LevelRun::recordedStep(const FrameInput& input, ReplayRecorder* recorder)
{
    return stepRecordedBy(input, {recorder});
}

LevelRun::Outcome LevelRun::stepRecordedBy(const FrameInput& input, std::initializer_list<ReplayRecorder*> recorders)
{
    for (ReplayRecorder* recorder : recorders)
        if (recorder)
            recorder->frame(input);
    const Outcome outcome = step(input);
    if (outcome != Outcome::Running || frames_ % replayHashInterval != 0)
        return outcome;
    // Hashed once for every recorder.
    std::optional<std::uint64_t> hash;
    for (ReplayRecorder* recorder : recorders)
        if (recorder) {
            if (!hash)
                hash = stateHash();
            recorder->hash(frames_, *hash);
        }
    return outcome;
}

void LevelRun::beginRecording(ReplayRecorder* recorder) const
{
    if (recorder)
        recorder->beginRun(ReplayRunStart::of(flow_, Random::stream().seedValue()));
}

void LevelRun::endRecording(ReplayRecorder* recorder, Outcome outcome) const
{
    if (!recorder)
        return;
    const RunEnd end = outcome == Outcome::Completed ? RunEnd::Completed
                       : outcome == Outcome::Failed  ? RunEnd::Failed
                                                     : RunEnd::Quit;
    recorder->endRun(end, frames_, stateHash());
}

std::uint64_t LevelRun::stateHash() const
{
    return simulationHash(*world_, Random::stream());
}

sf::Vector2f LevelRun::toWorld(sf::Vector2i pixel) const
{
    return windowPixelToWorld(pixel, theWindow->getView());
}

sf::Vector2f LevelRun::pictureToLevel(sf::Vector2f picturePoint) const
{
    return pictureToWorld(picturePoint, theWindow->getView());
}

FrameInput LevelRun::readInput(WindowRequests& requests)
{
    FrameInput input;
    const Bindings& bindings = gameSettings().bindings;
    ProfileScope scope("main:events");
    // The events first: the keys held are kept from them, so they are read as the events leave them.
    std::vector<sf::Event> events;
    while (const std::optional<sf::Event> event = EventPump::next()) {
        events.push_back(*event);
        if (event->type == sf::Event::Closed)
            break;
    }
    // The view is still the one of the last frame, as the hero aims with what he saw.
    const HeldInput held = HeldInput::read(*theWindow, bindings);
    input.held = held.playerBits();
    input.mouse = toWorld(held.mouse);
    if (editorMode())
        input.editor = readEditorHeld(*theWindow);
    for (const sf::Event& each : events) {
        const sf::Event* const event = &each;
        if (event->type == sf::Event::Closed) {
            input.closed = true;
            break;
        }
        const std::optional<Binding> pressed = pressedBy(*event);
        if (!pressed)
            continue;
        // In the editor every key is the editor's (P places a power-up).
        if (!editorMode()) {
            const std::optional<Action> action = cheatChord(*event) ? std::nullopt : bindings.actionOf(*pressed);
            if (action == Action::Pause) {
                requests.pause = true;
                continue;
            }
            // Only a race, or a level of the player's own, starts again at a key.
            if (action == Action::Restart) {
                requests.restart = flow_.timeAttack || !flow_.levelFile.empty();
                continue;
            }
            // A replay keeps giving up as PageDown, whatever key the player gives up with.
            if (action == Action::GiveUp) {
                input.keys.push_back({sf::Keyboard::PageDown});
                continue;
            }
            if (*pressed == Binding::key(sf::Keyboard::PageDown))
                continue;
            if (paused_ && *pressed == Binding::key(sf::Keyboard::O))
                requests.settings = true;
        }
        if (event->type == sf::Event::KeyPressed)
            input.keys.push_back({event->key.code, event->key.alt, event->key.control, event->key.shift});
    }
    readPads(input, requests, held.mouse);
    requests.unfocused = !EventPump::windowFocused();
    return input;
}

void LevelRun::readPads(FrameInput& input, WindowRequests& requests, sf::Vector2i mouse)
{
    Gamepads& pads = Gamepads::instance();
    const std::vector<PadButton> pressed = pads.takePressed();
    // Like the keyboard, the pads are the whole desktop's.
    if (!EventPump::windowFocused())
        return;
    for (const PadButton button : pressed) {
        if (button == PadButton::Start)
            requests.pause = true;
        else if (paused_ && button == PadButton::B)
            input.keys.push_back({sf::Keyboard::Escape});
        else if (paused_ && button == PadButton::Y)
            requests.settings = true;
        else if (button == PadButton::Back && !editorMode())
            input.keys.push_back({sf::Keyboard::PageDown});
    }
    if (!pads.connected())
        return;
    const PadState pad = pads.state();
    input.held |= pad.playerBits();
    // The stick's direction holds until the mouse is moved, which aims again.
    if (mouse != lastMouse_)
        aimingWithPad_ = false;
    lastMouse_ = mouse;
    if (pad.aim) {
        padAim_ = *pad.aim;
        aimingWithPad_ = true;
    }
    if (aimingWithPad_)
        input.mouse = padAimPoint(world_->hero().x, world_->hero().y, padAim_);
}

LevelRun::Outcome LevelRun::step(const FrameInput& input)
{
    ++frames_;
    if (input.closed) {
        flow_.showMenus = true;
        flow_.quitRequested = true;
        return Outcome::Left;
    }
    for (const KeyPress& key : input.keys) {
        if (key.code == sf::Keyboard::Escape) {
            flow_.showMenus = true;
            flow_.quitRequested = true;
            continue;
        }
        if (key.code == sf::Keyboard::F12) {
            // A stray key must not freeze a player's level and mark it cheated.
            if (flow_.editorAvailable)
                toggleEditor();
            continue;
        }
        if (editorMode())
            editor_->handleEditorKey(key, input.mouse);
        else if (flow_.difficulty != 2)
            handleCheatKey(key, input.mouse);
    }
    if (flow_.showMenus)
        return Outcome::Left;

    startSequence_.frame();
    exitSequence_.frame();
    deathSequence_.frame();
    if (exitSequence_.isDone() || deathSequence_.isDone())
        return deathSequence_.isDone() ? Outcome::Failed : Outcome::Completed;

    exitDetection();

    Player& player = world_->hero();
    if (!player.dead && player.health > 0)
        player.setTarget(input.mouse.x, input.mouse.y);
    if (!editorMode() && !exitSequence_.isRunning() && !player.dead)
        player.input |= input.held;

    if (!editorMode()) {
        world_->frame();
        if (player.dead || player.health <= 0) {
            deathSequence_.start();
            music_.stop();
        }
    } else {
        editor_->edit(input.editor, input.mouse);
    }
    if (soundEnabled)
        moveListener(player.x, player.y);
    return Outcome::Running;
}

void LevelRun::present()
{
    holdAreaScale(editorMode());
    if (editorMode()) {
        // The level camera stays where the level left it; the editor sets its own view.
        theWindow->clear(sf::Color(128, 128, 128));
        drawBars();
        if (editor_->showsBackdrop())
            backdrop_->draw();
        editor_->drawEditor(*theWindow);
    } else {
        moveCamera();
        drawBars();
        draw();
    }
    ProfileScope scope("main:display");
    if (editorMode())
        displayFrame();
    else
        displayLevelFrame();
}

void LevelRun::pause()
{
    paused_ = true;
    pauseClock_.restart();
    musicPaused_ = music_.getStatus() == sf::SoundSource::Playing;
    if (musicPaused_)
        music_.pause();
    WeakSoundManager::global().pauseAll();
}

void LevelRun::resume()
{
    paused_ = false;
    pausedFor_ += pauseClock_.getElapsedTime();
    if (musicPaused_)
        music_.play();
    musicPaused_ = false;
    WeakSoundManager::global().resumeAll();
}

void LevelRun::presentPaused()
{
    moveCamera();
    drawBars();
    draw();
    theWindow->setView(pictureView());
    sf::RectangleShape shade({pictureWidth, pictureHeight});
    shade.setFillColor(sf::Color(0, 0, 0, 150));
    theWindow->draw(shade);
    const sf::Font& font = loadFont(gameFontPath);
    const std::string paused = _("PAUSED");
    sf::Text caption(sf::String::fromUtf8(paused.begin(), paused.end()), font, 72);
    caption.setStyle(sf::Text::Bold);
    // The keys as the player has them, and the pad's when one is there.
    const Binding pauseKey = gameSettings().bindings.of(Action::Pause)[0];
    const char* const gap = "      ";
    // TRANSLATORS: below PAUSED: a key, and what it does; "%s: menus" leaves the level for the menus.
    std::string keys = (pauseKey.empty() ? std::string() : formatted(_("%s: go on"), bindingCaption(pauseKey)) + gap) +
                       formatted(_("%s: settings"), "O") + gap + formatted(_("%s: menus"), C_("key", "Escape"));
    if (Gamepads::instance().connected())
        keys = formatted(_("%s: go on"), "Start") + gap + formatted(_("%s: settings"), "Y") + gap +
               formatted(_("%s: menus"), "B");
    sf::Text hint(sf::String::fromUtf8(keys.begin(), keys.end()), font, 22);
    while (hint.getCharacterSize() > 14 && hint.getLocalBounds().width > pictureWidth - 40)
        hint.setCharacterSize(hint.getCharacterSize() - 1);
    for (sf::Text* text : {&caption, &hint}) {
        const sf::FloatRect bounds = text->getLocalBounds();
        text->setOrigin(std::round(bounds.left + bounds.width / 2), std::round(bounds.top + bounds.height / 2));
        // The cream and blood of the statistics screen's captions.
        text->setFillColor(sf::Color(235, 225, 200));
        text->setOutlineColor(sf::Color(90, 10, 10));
        text->setOutlineThickness(text == &caption ? 4 : 2);
    }
    caption.setPosition(400, 260);
    hint.setPosition(400, 340);
    theWindow->draw(caption);
    theWindow->draw(hint);
    displayFrame();
}

void LevelRun::presentEnd()
{
    theWindow->clear(sf::Color::Black);
    displayFrame();
}

void LevelRun::exitDetection()
{
    if (bossKilled) {
        exitSequence_.start();
        return;
    }
    if (exitSequence_.isRunning())
        return;
    const Player& player = world_->hero();
    const int column = static_cast<int>(player.x / blockSize);
    const int row = static_cast<int>(player.y / blockSize);
    const Map& map = world_->map();
    if (column >= 0 && column < map.width() && row >= 0 && row < map.height() && map.block(column, row).type == BlockType::exit)
        exitSequence_.start();
}

void LevelRun::moveCamera()
{
    // While the exit runs the camera stays, so the hero walks out of the picture.
    if (!exitSequence_.isRunning()) {
        const Player& player = world_->hero();
        levelView_.setCenter(
            cameraCentre(player.x, player.y, world_->map().width(), levelView_.getSize().y / 2));
        levelView_.setSize(pictureWidth, pictureHeight);
    }
    // The camera shows the same 800 x 600 of the level at any window size.
    placeOnPicture(levelView_);
    theWindow->setView(levelView_);
}

void LevelRun::draw()
{
    // Drawn on whole pixels, so sharp pictures and the blocks keep their pixels as the camera
    // moves; the mouse is still read through the camera itself.
    const sf::View camera = theWindow->getView();
    theWindow->setView(onWholePixels(*theWindow, camera));
    const SharpDrawing sharp;
    const sf::Vector2f corner = pictureToLevel({0, 0});
    hud_->setPosition(corner.x, corner.y);
    hud_->show(world_->stats(), totalKills, world_->hero().weapon());
    // Where the front blocks and the HUD's bar will paint opaque, the backdrop would only be painted over.
    covered_.clear();
    world_->map().coveredArea(viewRectangle(theWindow->getView()), covered_);
    covered_.push_back(hud_->opaqueArea());
    backdrop_->draw(*theWindow, covered_);
    if (ghost_ && gameSettings().ghost && !editorMode())
        world_->draw([&] { ghost_->draw(*theWindow, frames_); });
    else
        world_->draw();
    hud_->draw();
    drawTimer(corner);
    if (!caption_.empty())
        drawCaption(corner);
    if (startSequence_.isRunning()) {
        levelStartSprite_.setPosition(pictureToLevel({400, 300}));
        drawShown(*theWindow, levelStartSprite_);
    }
    Player& player = world_->hero();
    if (!player.dead)
        drawShown(*theWindow, player.crosshairSprite);
    if (exitSequence_.isRunning() || deathSequence_.isRunning()) {
        blackCurtain_.setPosition(corner);
        theWindow->draw(blackCurtain_);
    }
    if (deathSequence_.isRunning()) {
        sf::RectangleShape flash = whiteFlash_;
        flash.setFillColor(sf::Color(255, 255, 255, deathFlashShade_.shown(whiteFlash_.getFillColor().a,
                                                                             gameSettings().softFlashes)));
        flash.setPosition(corner);
        theWindow->draw(flash);
        // The dying hero shows in front of the flash.
        player.draw();
    }
    theWindow->setView(camera);
}

void LevelRun::drawCaption(sf::Vector2f corner)
{
    sf::Text caption(sf::String::fromUtf8(caption_.begin(), caption_.end()), loadFont(gameFontPath), 64);
    caption.setStyle(sf::Text::Bold);
    caption.setFillColor(sf::Color(235, 225, 200, 220));
    caption.setOutlineColor(sf::Color(90, 10, 10));
    caption.setOutlineThickness(4);
    const sf::FloatRect bounds = caption.getLocalBounds();
    caption.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
    caption.setPosition(corner + sf::Vector2f(pictureWidth / 2, 70));
    theWindow->draw(caption);
}

void LevelRun::drawTimer(sf::Vector2f corner)
{
    const RunTimer timer = gameSettings().timer;
    if (timer == RunTimer::Off)
        return;
    const std::uint64_t frames = frames_ + (timer == RunTimer::Game ? flow_.gameFrames : 0);
    sf::Text clock(formatRunTime(frames), loadFont(gameFontPath), 24);
    clock.setFillColor(sf::Color(235, 225, 200));
    clock.setOutlineColor(sf::Color(20, 10, 10));
    clock.setOutlineThickness(2);
    // Right-aligned at the top of the picture, clear of the HUD's bar.
    const sf::FloatRect bounds = clock.getLocalBounds();
    clock.setOrigin(std::round(bounds.left + bounds.width), 0);
    clock.setPosition(corner + sf::Vector2f(pictureWidth - 14, 8));
    theWindow->draw(clock);
}

bool LevelRun::editorMode() const
{
    return editor_ && editor_->active;
}

void LevelRun::toggleEditor()
{
    if (editor_->active) {
        editor_->switchOff();
        return;
    }
    editor_->switchOn(levelView_);
    // An edited level proves nothing.
    markCheated();
}

void LevelRun::markCheated()
{
    Player& player = world_->hero();
    const Picture& head = loadImage("./images/actors/thevarrok/pussy_head.png");
    showCentred(player.secondSprite, head);
    flow_.cheatedThisLevel = true;
    flow_.cheatsUsed = true;
}

namespace {

// The cheat's blast at the mouse: a barrel's, burning out sooner.
//                                  count  scatter  damage  duration          scale        drift
const ExplosionBurst cheatBurst = {15,    50,      100,    0.2f, 0, 0.15f,   1, 0, 4,     0};

}  // namespace

void LevelRun::handleCheatKey(const KeyPress& key, sf::Vector2f mouse)
{
    Player& player = world_->hero();
    using K = sf::Keyboard;
    if (key.code == K::PageDown) {
        // Not a cheat: a way out of a hopeless spot.
        if (!player.dead)
            player.health = 0;
        return;
    }
    switch (key.code) {
    case K::End:
        exitSequence_.start();
        break;
    case K::PageUp:
        player.health = 1000000;
        break;
    case K::Num1:
    case K::Num2:
    case K::Num3:
    case K::Num4:
        if (!key.shift)
            return;
        player.setWeapon(makeWeapon(static_cast<WeaponKind>(key.code - K::Num0)));
        break;
    case K::T:
        if (!key.shift)
            return;
        player.x = mouse.x;
        player.y = mouse.y;
        break;
    case K::Subtract:
        if (!key.shift)
            return;
        world_->removeEnemies();
        break;
    case K::X:
        if (!key.shift)
            return;
        explosionBurst(*world_, mouse, cheatBurst);
        break;
    default:
        return;
    }
    markCheated();
}
