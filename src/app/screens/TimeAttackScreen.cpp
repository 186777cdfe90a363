/*
 * Shows the levels on offer as a grid, one row per level and one column per difficulty, and hands
 * the player's choice back through the flow. runTimeAttack fills the model once on entry; then
 * each frame takes the waiting events, looks up at most one best time and redraws the whole
 * picture. Key presses change the model through handleTimeAttackKey, which touches neither window
 * nor flow and answers with what the loop should do. The flow is written just before a true
 * return, so leaving the list does not alter it.
 */
#include "app/screens/TimeAttackScreen.h"

#include "app/EventPump.h"
#include "app/FlowState.h"
#include "app/Gamepad.h"
#include "app/Globals.h"
#include "app/records/RecordBook.h"
#include "app/records/RunTime.h"
#include "app/records/TimeAttack.h"
#include "app/Resources.h"
#include "app/screens/ScreenPicture.h"
#include "app/Translate.h"
#include "app/Window.h"
#include "map/BigImage.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

// Merges the columns through a set, which sorts the levels and drops repeats: {1, 2}, {1} and {3}
// give the rows 1, 2, 3.
std::vector<int> TimeAttackModel::rows() const
{
    std::set<int> all;
    for (const std::vector<int>& each : levels)
        all.insert(each.begin(), each.end());
    return {all.begin(), all.end()};
}

// `on` indexes the array unchecked, so it must lie between 0 and timeAttackDifficulties - 1.
bool TimeAttackModel::playable(int level, int on) const
{
    const std::vector<int>& offered = levels[static_cast<std::size_t>(on)];
    return std::find(offered.begin(), offered.end(), level) != offered.end();
}

// Row and column stop at the edges rather than wrap, and a press against an edge still answers
// Moved.
TimeAttackChoice handleTimeAttackKey(TimeAttackModel& model, sf::Keyboard::Key key)
{
    using K = sf::Keyboard;
    const int count = static_cast<int>(model.rows().size());
    switch (key) {
    case K::Escape:
        return TimeAttackChoice::Leave;
    case K::Up:
    case K::Down:
        // Without rows the upper bound would be -1, below the lower one, which std::clamp does not
        // allow.
        if (count == 0)
            return TimeAttackChoice::None;
        model.row = std::clamp(model.row + (key == K::Up ? -1 : 1), 0, count - 1);
        return TimeAttackChoice::Moved;
    case K::Left:
    case K::Right:
        // The column moves even where the chosen level is not on offer, so the choice may rest on
        // an empty cell; Return then answers None.
        model.difficulty = std::clamp(model.difficulty + (key == K::Left ? -1 : 1), 0, timeAttackDifficulties - 1);
        return TimeAttackChoice::Moved;
    case K::Enter:
    case K::Space:
        // The count is tested first, so an empty list is never indexed.
        if (count == 0 || !model.playable(model.rows()[static_cast<std::size_t>(model.row)], model.difficulty))
            return TimeAttackChoice::None;
        return TimeAttackChoice::Play;
    default:
        return TimeAttackChoice::None;
    }
}

// Clears the credits and cheat marks and the frame count along with setting the level, so nothing
// of these from an earlier game carries into the race.
void startTimeAttack(FlowState& flow, int level, int difficulty)
{
    flow.level = level;
    flow.difficulty = difficulty;
    flow.timeAttack = true;
    flow.creditsMode = false;
    flow.cheatsUsed = false;
    flow.cheatedThisLevel = false;
    flow.gameFrames = 0;
}

namespace {

// Row i is drawn at rowTop + i * rowStep, so the third one (i = 2) stands at 256.
constexpr float rowTop = 176;
constexpr float rowStep = 40;
constexpr float levelX = 130;
// Centres of the columns, not their left edges.
constexpr float columnX[timeAttackDifficulties] = {300, 440, 580};
// N_ marks the names for translation; the lookup itself happens at drawing, through _().
const char* const difficultyNames[timeAttackDifficulties] = {N_("Puppies"), N_("Nerves of steel"), N_("One man army")};

sf::Text screenText(const std::string& words, unsigned size, sf::Color colour)
{
    // Decoded as UTF-8 explicitly, since a plain std::string would be read in the current locale
    // and break accented letters.
    sf::Text text(sf::String::fromUtf8(words.begin(), words.end()), loadFont(gameFontPath), size);
    text.setFillColor(colour);
    text.setOutlineColor(sf::Color(20, 10, 10));
    text.setOutlineThickness(1.5f);
    return text;
}

// Set smaller, down to a size still read with ease, until it is no wider than `width`.
void fit(sf::Text& text, float width)
{
    // Stops at size 13 even when the text is still too wide, so the width is a goal and not a
    // guarantee.
    while (text.getCharacterSize() > 13 && text.getLocalBounds().width > width)
        text.setCharacterSize(text.getCharacterSize() - 1);
}

// Centres across only; y stays the text's top. Call it after fit(), because the origin comes from
// the size at that moment.
void centre(sf::Text& text, float x, float y)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    // bounds.left counts because glyphs need not begin at zero. Rounding keeps the letters on
    // whole pixels, where they stay sharp.
    text.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
    text.setPosition(x, y);
}

}  // namespace

bool runTimeAttack(FlowState& flow)
{
    TimeAttackModel model;
    for (int difficulty = 0; difficulty < timeAttackDifficulties; ++difficulty)
        model.levels[static_cast<std::size_t>(difficulty)] = timeAttackLevels(difficulty);
    // The model's levels do not change after this, so model.row indexes this copy just as it does
    // a fresh rows().
    const std::vector<int> rows = model.rows();

    BigImage picture;
    // The pad is asked about once, on entry; plugging one in later leaves the picture as it is.
    loadScreenPicture(picture, Gamepads::instance().connected() ? "./images/screens/time_attack_pad.png"
                                                                : "./images/screens/time_attack.png");
    BigSprite screen(picture);

    // Best times are checked one a frame, so the list shows at once and fills in.
    std::map<std::pair<int, int>, std::optional<std::uint32_t>> bests;
    std::vector<std::pair<int, int>> unchecked;
    for (const int level : rows)
        for (int difficulty = 0; difficulty < timeAttackDifficulties; ++difficulty)
            if (model.playable(level, difficulty))
                unchecked.emplace_back(level, difficulty);
    // Reversed because the loop takes pairs from the back: the top row's times then come first,
    // left to right.
    std::reverse(unchecked.begin(), unchecked.end());

    const sf::Color pale(220, 205, 185), bright(255, 235, 200), gold(255, 215, 90), dim(120, 105, 95);
    while (theWindow->isOpen()) {
        while (const std::optional<sf::Event> event = EventPump::next()) {
            if (event->type == sf::Event::Closed)
                return false;
            if (event->type != sf::Event::KeyPressed)
                continue;
            switch (handleTimeAttackKey(model, event->key.code)) {
            case TimeAttackChoice::Leave:
                return false;
            case TimeAttackChoice::Play:
                // Play is answered only for a row that exists and is on offer, so the index is
                // valid here.
                startTimeAttack(flow, rows[static_cast<std::size_t>(model.row)], model.difficulty);
                return true;
            case TimeAttackChoice::Moved:
            case TimeAttackChoice::None:
                break;
            }
        }
        if (!unchecked.empty()) {
            const auto [level, difficulty] = unchecked.back();
            unchecked.pop_back();
            const BestRun* best = RecordBook::session().bestTime(RecordKey{level, "", difficulty});
            // The frames are copied out at once, so the map does not depend on how long the record
            // stays put. An empty optional records that the pair was checked and has no time.
            bests[{level, difficulty}] = best ? std::optional<std::uint32_t>(best->frames) : std::nullopt;
        }

        theWindow->setView(pictureView());
        theWindow->clear(sf::Color::Black);
        theWindow->draw(screen);
        for (int difficulty = 0; difficulty < timeAttackDifficulties; ++difficulty) {
            sf::Text heading = screenText(_(difficultyNames[difficulty]), 18,
                                          difficulty == model.difficulty ? bright : pale);
            // 440 - 300 - 8 leaves a heading 132 pixels, so neighbouring ones keep a gap.
            fit(heading, columnX[1] - columnX[0] - 8);
            centre(heading, columnX[difficulty], 130);
            theWindow->draw(heading);
        }
        if (rows.empty()) {
            sf::Text none = screenText(_("Finish a level in a game, and race it here."), 21, pale);
            fit(none, 580);
            centre(none, 400, 300);
            theWindow->draw(none);
        }
        for (std::size_t i = 0; i < rows.size() && i < 9; ++i) {
            const float y = rowTop + static_cast<float>(i) * rowStep;
            const bool chosenRow = static_cast<int>(i) == model.row;
            // Drawn before the row's texts, so the band lies beneath them.
            if (chosenRow) {
                sf::RectangleShape band({600, rowStep - 6});
                band.setPosition(100, y - 6);
                band.setFillColor(sf::Color(140, 24, 20, 110));
                theWindow->draw(band);
            }
            // TRANSLATORS: a row of the time attack list; about 11 characters at most.
            sf::Text name = screenText(formatted(_("Level %d"), rows[i]), 22, chosenRow ? bright : pale);
            // 300 - 70 - 130 gives the name 100 pixels; it ends 10 short of the first column's
            // choice box, which reaches 60 left of the centre.
            fit(name, columnX[0] - 70 - levelX);
            name.setPosition(levelX, y);
            theWindow->draw(name);
            for (int difficulty = 0; difficulty < timeAttackDifficulties; ++difficulty) {
                // A level not on offer leaves its cell blank, without a choice box even when the
                // cursor is there; the bright heading still shows the column.
                if (!model.playable(rows[i], difficulty))
                    continue;
                const auto found = bests.find({rows[i], difficulty});
                // No entry yet reads "...", an entry without a time "-", and otherwise the time
                // itself.
                const std::string time = found == bests.end() ? "..." : found->second ? formatRunTime(*found->second) : "-";
                const bool chosen = chosenRow && difficulty == model.difficulty;
                sf::Text cell = screenText(time, 20, chosen ? gold : (found != bests.end() && found->second ? pale : dim));
                centre(cell, columnX[difficulty], y + 2);
                if (chosen) {
                    sf::RectangleShape box({120, rowStep - 10});
                    box.setPosition(columnX[difficulty] - 60, y - 4);
                    box.setFillColor(sf::Color::Transparent);
                    box.setOutlineColor(sf::Color(255, 220, 160));
                    box.setOutlineThickness(2);
                    theWindow->draw(box);
                }
                theWindow->draw(cell);
            }
        }
        displayFrame();
    }
    return false;
}
