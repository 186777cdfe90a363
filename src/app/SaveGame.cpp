/*
 * Keeps a game's progress as one line of four numbers and turns it back into game state. parseSave
 * is the gate in both directions: loading passes the file's text through it, and writing first
 * passes its own output through it, so a save that would be refused later is never written.
 * Reasons for refusal travel back through `problem`, and the running game changes only once
 * everything has been accepted. Separate marker files record a completion by difficulty, and the
 * presence of one of them answers an unlock question.
 */
#include "app/SaveGame.h"

#include "app/AtomicFile.h"
#include "app/FlowState.h"
#include "app/InputFile.h"
#include "app/Globals.h"
#include "app/LevelTable.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>

namespace {

// A save is one short line; anything longer is not one of ours.
constexpr std::size_t longestSave = 256;

// Indexed by difficulty, 0 to 2, so the order of the rows matters.
const CompletionMarker markers[] = {
    {"yey", "You're ok!"},
    {"badass", "You rule and kick ass!"},
    {"epicawesomeness", "You are the badest, hardest mother fucker ever."},
};

// Carriage return counts as blank, so a save with "\r\n" at its end still parses.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The next whole number of the text, skipping blanks before it.
std::optional<long long> nextNumber(std::string_view& text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number must end at a blank or at the end of the text, so "12abc" is refused rather than
    // read as 12. An empty text or a value too large for long long fails through the error code.
    if (error != std::errc() || (end != text.data() + text.size() && !isBlank(*end)))
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

}  // namespace

// Level 7, difficulty 1, no cheats and 250 kills give "7 1 0 250". The field order must match the
// one parseSave reads.
std::string saveText(const SavedGame& game)
{
    std::ostringstream text;
    text << game.level << ' ' << game.difficulty << ' ' << (game.cheatsUsed ? 1 : 0) << ' ' << game.totalKills;
    return text.str();
}

std::optional<SavedGame> parseSave(std::string_view text, std::string& problem)
{
    const char* const fields[] = {"level", "difficulty", "cheat flag", "kill total"};
    long long values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<long long> value = nextNumber(text);
        if (!value) {
            problem = std::string("no number for the ") + fields[i];
            return std::nullopt;
        }
        values[i] = *value;
    }
    // Trailing blanks such as a final newline are accepted; a fifth value is not.
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty()) {
        problem = "text after the four numbers";
        return std::nullopt;
    }
    // The range is tested before the cast, since 4294967297 would otherwise narrow to 1 and pass
    // as a real level.
    if (values[0] < 1 || values[0] > INT32_MAX || !findLevel(static_cast<int>(values[0]))) {
        problem = "the game has no level " + std::to_string(values[0]);
        return std::nullopt;
    }
    if (values[1] < 0 || values[1] > 2) {
        problem = "difficulty " + std::to_string(values[1]) + " is not 0 to 2";
        return std::nullopt;
    }
    if (values[2] != 0 && values[2] != 1) {
        problem = "cheat flag " + std::to_string(values[2]) + " is not 0 or 1";
        return std::nullopt;
    }
    if (values[3] < 0 || values[3] > mostKills) {
        problem = "kill total " + std::to_string(values[3]) + " is out of range";
        return std::nullopt;
    }
    // Comes after the cheat flag has been proved 0 or 1, as the answer depends on it.
    if (!levelOpenTo(static_cast<int>(values[0]), values[2] == 1)) {
        problem = "level " + std::to_string(values[0]) + " follows the last one only in a game with cheats";
        return std::nullopt;
    }
    return SavedGame{static_cast<int>(values[0]), static_cast<int>(values[1]), values[2] == 1,
                     static_cast<int>(values[3])};
}

std::optional<SavedGame> readSavedGame(std::string& problem)
{
    // Refused before it is read when it is no plain file of a save's size: a FIFO would hold
    // the menu for good.
    if (const std::optional<std::string> text = readInputFile(saveFileName, longestSave, "save", problem))
        return parseSave(*text, problem);
    // Reached only when reading failed; the reason is worded to follow the file name. Reasons from
    // parseSave are returned without it.
    problem = std::string(saveFileName) + " " + problem;
    return std::nullopt;
}

bool loadSavedGame(FlowState& flow)
{
    std::string problem;
    const std::optional<SavedGame> game = readSavedGame(problem);
    if (!game) {
        std::cout << "loadSavedGame(): not loaded: " << problem << std::endl;
        return false;
    }
    // Nothing is assigned before this point, so a refused save leaves the flow and the kill total
    // as they were.
    flow.level = game->level;
    flow.difficulty = game->difficulty;
    flow.cheatsUsed = game->cheatsUsed;
    totalKills = game->totalKills;
    return true;
}

int addKills(int total, int kills)
{
    // Added in 64 bits because 2147483647 plus 1 would overflow an int before the clamp could act.
    // The result stays within the 0 to mostKills range that parseSave accepts.
    const long long sum = static_cast<long long>(total) + kills;
    return static_cast<int>(std::clamp<long long>(sum, 0, mostKills));
}

bool writeSavedGame(const SavedGame& game, std::string& problem)
{
    std::string refusal;
    if (!parseSave(saveText(game), refusal)) {
        problem = "it could not be loaded (" + refusal + ")";
    } else if (writeFileAtomically(saveFileName, saveText(game))) {
        return true;
    } else {
        // errno is read straight after the failed write, before another call can overwrite it.
        problem = std::strerror(errno);
    }
    std::cerr << "writeSavedGame(): \"" << saveFileName << "\" not written: " << problem << std::endl;
    return false;
}

const CompletionMarker& completionMarker(int difficulty)
{
    // Any other difficulty falls back to the first row, so a value such as 7 cannot index past the
    // table.
    return difficulty == 1 || difficulty == 2 ? markers[difficulty] : markers[0];
}

void writeCompletionMarker(int difficulty)
{
    const CompletionMarker& marker = completionMarker(difficulty);
    if (!writeFileAtomically(marker.file, marker.text))
        std::cerr << "writeCompletionMarker(): could not write \"" << marker.file << "\"" << std::endl;
}

bool badassUnlocked()
{
    // Its words are never read, so its size does not matter.
    std::string problem;
    // Only whether the file passes the check matters; the reason for a failure is dropped.
    // Renaming the marker for difficulty 1 would lose unlocks already earned.
    return checkInputFile(completionMarker(1).file, UINTMAX_MAX, "completion marker", problem);
}
