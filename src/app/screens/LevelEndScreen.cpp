/*
 * Shows how a level ended and decides what follows. The upper functions turn the flow's state into
 * a picture name, text lines, the next level and a save; runLevelEnd puts them on the screen and
 * handles the keys. flow.level stays that of the level just played until leaveLevelEnd moves it
 * on, and the save relies on this. totalKills is shared beyond the screen and grows here once per
 * completed level.
 */
#include "app/screens/LevelEndScreen.h"

#include "app/EventPump.h"
#include "app/Gamepad.h"
#include "app/FlowState.h"
#include "app/LevelTable.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/SaveGame.h"
#include "app/records/RunTime.h"
#include "app/screens/ScreenPicture.h"
#include "app/Translate.h"
#include "app/Window.h"
#include "audio/AudioSettings.h"
#include "audio/SoundVariations.h"
#include "audio/WeakSound.h"
#include "world/HUD.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

std::string twoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string twoDigits(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

}  // namespace

// Failure outranks the cheater's stamp, and the endings add up: a cheated last level with a pad
// connected gives "level_end_stats_cheats_final_pad". Each combination that can arise needs its
// own file.
std::string levelEndPicture(const FlowState& flow, bool pad)
{
    std::string name = !flow.levelCompleted       ? "level_failure"
                       : flow.cheatedThisLevel ? "level_end_stats_cheats"
                                               : "level_end_stats";
    // A level of the player's own leads nowhere: it is played again or left.
    if (flow.levelCompleted &&
        (flow.timeAttack || !flow.levelFile.empty() || !levelOpenTo(flow.level + 1, flow.cheatsUsed)))
        name += "_final";
    return "./images/screens/" + name + (pad ? "_pad" : "") + ".png";
}

// Fractions are cut off, not rounded, and a time of zero or below gives "00:00". Minutes do not
// turn into hours: 3700 s is "61:40".
std::string formatLevelTime(float seconds)
{
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    return twoDigits(whole / 60) + ":" + twoDigits(whole % 60);
}

// A failed level gets its time alone. A new record is tested first, so it hides the best it has
// beaten.
ExactTime exactTime(const FlowState& flow)
{
    ExactTime time{formatRunTime(flow.levelFrames), ""};
    if (!flow.levelCompleted)
        return time;
    if (flow.newRecord)
        time.against = _("NEW RECORD");
    else if (flow.bestFrames)
        time.against = formatted(_("BEST %s"), formatRunTime(*flow.bestFrames));
    return time;
}

// Multiplying by 100.0 first keeps the division out of whole numbers: 9 hits in 14 shots give
// "64.29%".
std::string formatAccuracy(int shots, int hits)
{
    const double accuracy = shots == 0 ? 0.0 : hits * 100.0 / shots;
    return twoDecimals(accuracy) + "%";
}

// Zero damage taken is handled before the division; otherwise 150 dealt and 40 taken, say, give
// "3.75".
std::string formatDamageRatio(float dealt, float taken)
{
    if (taken == 0)
        return dealt == 0 ? "0" : std::string(1, infinitySign);
    return twoDecimals(static_cast<double>(dealt) / taken);
}

// `earlierKills` must not yet include this level's, which are added here. The sum is made in long
// long so that two large ints cannot overflow.
std::array<std::string, 6> statisticsLines(int level, const LevelStats& stats, int earlierKills)
{
    return {std::to_string(level),
            formatLevelTime(stats.levelTime),
            std::to_string(static_cast<long long>(stats.kills) + earlierKills),
            formatAccuracy(stats.shots, stats.hits),
            formatDamageRatio(stats.damageDealt, stats.damageTaken),
            std::to_string(stats.score)};
}

// Changes `level` in place. After completing level 3, Space gives 4 and true, Escape 4 and false;
// a failed level keeps its number and is played again. Closing the window leaves the number alone.
bool leaveLevelEnd(int& level, bool completed, LevelEndKey key)
{
    if (key == LevelEndKey::Closed)
        return false;
    if (completed)
        ++level;
    return key == LevelEndKey::Space;
}

// A completed level 3 is saved as 4, a failed one as 3, so loading repeats it. The conditions
// match those for the "_final" picture of a completed level.
std::optional<SavedGame> levelEndSave(const FlowState& flow, int kills)
{
    const int next = flow.level + (flow.levelCompleted ? 1 : 0);
    if (flow.timeAttack || !flow.levelFile.empty() || !levelOpenTo(next, flow.cheatsUsed))
        return std::nullopt;
    return SavedGame{next, flow.difficulty, flow.cheatsUsed, kills};
}

// Refusals and write errors both come back as a caption for the screen. A race is named as the
// reason before a level of the player's own when both hold.
SaveOutcome saveFromLevelEnd(const FlowState& flow, int kills)
{
    const std::optional<SavedGame> game = levelEndSave(flow, kills);
    if (!game) {
        std::cout << "runLevelEnd(): no level follows level " << flow.level << "; nothing to save" << std::endl;
        return {false, flow.timeAttack             ? _("NOT SAVED: a race is never saved")
                       : !flow.levelFile.empty() ? _("NOT SAVED: a level of your own is never saved")
                                                 : _("NOT SAVED: no level follows this one")};
    }
    std::string problem;
    if (!writeSavedGame(*game, problem))
        return {false, formatted(_("NOT SAVED: %s"), problem)};
    return {true, _("SAVED")};
}

bool runLevelEnd(FlowState& flow)
{
    theWindow->setView(pictureView());
    BigImage picture;
    // The pad is looked for once, so connecting one later does not change the picture.
    loadScreenPicture(picture, levelEndPicture(flow, Gamepads::instance().connected()));
    BigSprite screen(picture);

    // Destroying an sf::Sound stops it, so the plank falls silent if the screen is left early.
    sf::Sound plank(loadSoundBuffer("./sounds/misc/plank.ogg"));
    plank.setVolume(effectVolume(100));
    plank.play();

    // Must come before totalKills is raised below. With 12 earlier kills and 5 here the line reads
    // 17; the other way round the 5 would be counted twice. After a failure the line still
    // includes them, but the total does not keep them.
    const std::array<std::string, 6> lines = statisticsLines(flow.level, flow.levelStats, totalKills);
    std::vector<GlyphText> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        GlyphText& text = texts.emplace_back(lines[i]);
        text.x = 400;
        // Rows are 47 apart, from 112 for the level down to 347 for the score.
        text.y = 112 + 47.0f * i;
    }
    if (flow.levelCompleted)
        totalKills = addKills(totalKills, flow.levelStats.kills);

    // The exact time and the best, in the time's row right of its minutes and seconds.
    const ExactTime exact = exactTime(flow);
    sf::Text timeLines[2] = {sf::Text(exact.time, loadFont(gameFontPath), 18),
                             sf::Text(sf::String::fromUtf8(exact.against.begin(), exact.against.end()),
                                      loadFont(gameFontPath), 13)};
    for (int i = 0; i < 2; ++i) {
        sf::Text& line = timeLines[i];
        line.setFillColor(i == 1 && flow.newRecord ? sf::Color(255, 215, 90) : sf::Color(235, 225, 200));
        line.setOutlineColor(sf::Color::Black);
        line.setOutlineThickness(i == 0 ? 2 : 1.5f);
        // Measured after the outline is set, as the bounds include it. The origin is the middle,
        // so both lines centre on x = 570 whatever their length; an empty second line draws
        // nothing.
        const sf::FloatRect bounds = line.getLocalBounds();
        line.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
        line.setPosition(570, i == 0 ? 160 : 182);
    }

    SoundVariations saveSounds;
    saveSounds.add(loadSoundBuffer("./sounds/menu/save2.ogg"), 1, 1);
    SoundVariations failureSounds;
    failureSounds.add(loadSoundBuffer("./sounds/menu/notsaved.ogg"), 1, 1);
    WeakSound saveSound;
    // Once true, F1 does nothing more on this screen.
    bool saved = false;
    sf::Text saveCaption("", loadFont(gameFontPath), 20);
    saveCaption.setOutlineColor(sf::Color::Black);
    saveCaption.setOutlineThickness(2);

    while (theWindow->isOpen()) {
        while (const std::optional<sf::Event> event = EventPump::next()) {
            if (event->type == sf::Event::Closed)
                return leaveLevelEnd(flow.level, flow.levelCompleted, LevelEndKey::Closed);
            if (event->type != sf::Event::KeyPressed)
                continue;
            if (event->key.code == sf::Keyboard::Escape)
                return leaveLevelEnd(flow.level, flow.levelCompleted, LevelEndKey::Escape);
            if (event->key.code == sf::Keyboard::Space)
                return leaveLevelEnd(flow.level, flow.levelCompleted, LevelEndKey::Space);
            if (event->key.code == sf::Keyboard::F1 && !saved) {
                // The save sound only for a save that is really on the disk; after a failure
                // (a full disk, say) F1 may try again.
                const SaveOutcome outcome = saveFromLevelEnd(flow, totalKills);
                saved = outcome.saved;
                (saved ? saveSounds : failureSounds).applyTo(saveSound);
                saveSound.play();
                saveCaption.setString(sf::String::fromUtf8(outcome.caption.begin(), outcome.caption.end()));
                saveCaption.setFillColor(saved ? sf::Color(235, 225, 200) : sf::Color(255, 90, 70));
                // Between the statistics and the keys, centred on them.
                const sf::FloatRect bounds = saveCaption.getLocalBounds();
                // Worked out anew for each caption, since their widths differ.
                saveCaption.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
                saveCaption.setPosition(350, 396);
            }
        }
        theWindow->setView(pictureView());
        theWindow->clear(sf::Color::Black);
        theWindow->draw(screen);
        for (GlyphText& text : texts)
            text.draw();
        for (const sf::Text& line : timeLines)
            theWindow->draw(line);
        theWindow->draw(saveCaption);
        displayFrame();
    }
    // Reached when the window is no longer open at the top of the loop; as with a close event, the
    // level number is not moved on.
    return false;
}
