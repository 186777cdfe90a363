#include "app/ProgramRun.h"
#include "app/CommandLine.h"
#include "app/DataFiles.h"
#include "app/Display.h"
#include "app/GameFlow.h"
#include "app/Globals.h"
#include "app/Installation.h"
#include "app/Log.h"
#include "app/InputFile.h"
#include "app/Language.h"
#include "app/Translate.h"
#include "app/records/RecordCheck.h"
#include "app/records/RecordName.h"
#include "app/records/RunTime.h"
#include "app/replays/RecordTarget.h"
#include "app/replays/Replay.h"
#include "app/replays/ReplayRunner.h"
#include "app/AtomicFile.h"
#include "app/SettingsFile.h"
#include "app/Resources.h"
#include "app/StopSignals.h"
#include "app/Window.h"
#include "audio/AudioSettings.h"
#include "map/Map.h"
#include "map/MapReader.h"
#include "world/Profiler.h"

#include "LevelCompiler.h"
#include "LevelDecompiler.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>

namespace {

// The terminal, whatever the log has done with the standard streams.
void say(std::FILE* stream, const std::string& line)
{
    std::fputs((line + "\n").c_str(), stream);
    std::fflush(stream);
}

// Runs the work inside the last-resort handler; false when it threw, with the line the log got
// in `fatal`, for the terminal once the log is closed.
template <typename Work>
bool guarded(Work&& work, std::string* fatal = nullptr)
{
    std::string line;
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        line = std::string("FATAL EXCEPTION: ") + error.what();
    } catch (...) {
        line = "UNKNOWN EXCEPTION";
    }
    std::cerr << line << std::endl;
    if (fatal)
        *fatal = line;
    return false;
}

// A fatal error is no success: said on the terminal as in the log, with a status of its own.
int fatalEnd(const std::string& fatal)
{
    if (fatal.empty())
        return 0;
    say(stderr, fatal);
    return 1;
}

int verify(const std::vector<std::string>& paths, const std::string& ownLevel)
{
    silenceSound();
    Profiler::reportAtExit(false);
    graphicsEnabled = false;
    ReplayCheck check;
    {
        Log log;
        const bool finished = guarded([&] {
            ProgramRun run(ProgramRun::Display::None);
            check = verifyReplays(paths, ownLevel);
        });
        if (!finished) {
            check.result = ReplayCheck::Result::Unusable;
            check.message = "a replay could not be played back; log.txt says why";
        }
    }
    say(check.result == ReplayCheck::Result::AllMatch ? stdout : stderr, check.message);
    switch (check.result) {
    case ReplayCheck::Result::AllMatch:
        return 0;
    case ReplayCheck::Result::Differs:
        return 1;
    case ReplayCheck::Result::Unusable:
        return 2;
    case ReplayCheck::Result::Unchecked:
        return 3;
    case ReplayCheck::Result::Incomplete:
        break;
    }
    return 4;
}

// One line per file of the records directory, each record played again to check it.
int listRecords()
{
    silenceSound();
    Profiler::reportAtExit(false);
    graphicsEnabled = false;
    std::map<std::string, std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recordsDirectory, error))
        // The copies of the player's levels belong to their records.
        if (entry.path().extension() != ".lvl")
            files[entry.path().filename().string()] = entry.path();
    std::vector<std::string> lines;
    {
        Log log;
        guarded([&] {
            ProgramRun run(ProgramRun::Display::None);
            for (const auto& [name, path] : files) {
                const RecordVerdict verdict = checkRecordFile(path);
                const std::optional<RecordKey> key = parseRecordFileName(name);
                std::string line = key ? recordLevelName(*key) + " difficulty " + std::to_string(key->difficulty) : name;
                if (verdict.verified)
                    line += " time " + formatRunTime(verdict.frames) + " frames " + std::to_string(verdict.frames) +
                            " verified";
                else
                    line += " refused: " + verdict.reason;
                std::cout << "listRecords(): " << path.string() << ": " << line << std::endl;
                lines.push_back(line);
            }
        });
    }
    if (files.empty())
        say(stdout, "no records in " + std::filesystem::absolute(recordsDirectory).string());
    for (const std::string& line : lines)
        say(stdout, line);
    return 0;
}

// Why a level file of the player's own cannot be played, or nothing: one the game would refuse
// to read, or one that breaks a rule every level of the game keeps (a start, a way to the exit,
// no way out of the map).
std::optional<std::string> ownLevelProblem(const std::string& path)
{
    std::string problem;
    const std::optional<std::string> bytes = readInputFile(path, largestLevelFile, "level", problem);
    if (!bytes)
        return path + " " + problem;
    try {
        // First as the game reads it, then by the rules.
        readMapText(*bytes);
        const std::string name = std::filesystem::path(path).filename().string();
        compileLevel(decompileLevel(*bytes, name), name);
    } catch (const std::exception& error) {
        return path + ": " + error.what();
    }
    return std::nullopt;
}

// The player's settings file, and what the command line says for this run on top of it. Logs
// the lines of the file it cannot use, so it runs once the log is open.
void takeSettings(const CommandLine& options)
{
    useSettingsFile(settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    fullscreen = gameSettings().fullscreen && !options.windowed;
    scaleMode = options.scale.value_or(gameSettings().scale);
    applyVolumes();
    std::cout << "main(): speaking " << currentLanguage() << " (catalogs in " << catalogDirectory().string() << ")"
              << std::endl;
}

// What writes of the game's files cut off by a kill left behind, in its directory and beside the
// settings; the files themselves were never touched.
void removeUnfinishedWritesOfThePlayer()
{
    std::vector<std::filesystem::path> directories = {"."};
    if (settingsFile())
        directories.push_back(settingsFile()->parent_path());
    for (const std::filesystem::path& directory : directories)
        for (const std::string& name : removeUnfinishedWrites(directory))
            std::cout << "main(): removed " << (directory / name).string() << ", left by a write that was cut off"
                      << std::endl;
}

// The window's last size and place into the settings file, for the next start.
void writeWindowPlace()
{
    const SettingsKept kept = keepGameSettings(SettingsChangedBy::Window);
    if (kept.outcome != SettingsKept::Outcome::Written && !kept.text.empty())
        std::cout << "main(): the window's size and place are not kept: " << kept.text << std::endl;
}

int replay(const std::string& path, const CommandLine& options)
{
    catchStopSignals();
    Profiler::reportAtExit(false);
    std::string problem;
    if (!checkReplay(path, problem)) {
        say(stderr, path + ": " + problem);
        return 2;
    }
    std::string fatal;
    {
        Log log;
        guarded([&] {
            takeSettings(options);
            ProgramRun run(ProgramRun::Display::Window);
            run.openGameWindow();
            showReplay(path, options.levelPath);
        }, &fatal);
    }
    return fatalEnd(fatal);
}

// An installed game writes in the player's own directory and reads its data where it was
// installed; in its build directory it does both in the working directory. False, with the
// reason in `problem`, when the player's directory cannot be used.
bool enterGameDirectory(CommandLine& options, std::string& problem)
{
    const std::filesystem::path data = installedDataDirectory(runningExecutable(), VARROK_INSTALLED_DATA);
    if (data.empty())
        return true;
    const std::optional<std::filesystem::path> home =
        userDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), problem);
    if (!home || !prepareUserDirectory(*home, problem))
        return false;
    // The files named on the command line are where the player was.
    std::error_code ignored;
    for (std::string* path : {&options.recordPath, &options.replayPath, &options.levelPath})
        if (!path->empty())
            *path = std::filesystem::absolute(*path, ignored).string();
    for (std::string& path : options.verifyPaths)
        path = std::filesystem::absolute(path, ignored).string();
    if (chdir(home->c_str()) != 0) {
        problem = formatted(_("cannot write the game's files in %s: %s"), home->string(), std::strerror(errno));
        return false;
    }
    setDataDirectory(data);
    return true;
}

// Every word from here on in the player's language: the settings file's choice, else the desktop's.
void speakThePlayersLanguage()
{
    const std::filesystem::path executable = runningExecutable();
    const bool installed = !installedDataDirectory(executable, VARROK_INSTALLED_DATA).empty();
    setCatalogDirectory((executable.parent_path() / (installed ? VARROK_INSTALLED_CATALOGS : "locale")).lexically_normal());
    const std::optional<std::filesystem::path> file = settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    useLanguage(chooseLanguage(file ? settingsLanguage(*file) : "", startingEnvironment()));
}

}  // namespace

int main(int argc, char** argv)
{
    speakThePlayersLanguage();
    std::string problem;
    std::optional<CommandLine> options = parseCommandLine({argv + 1, argv + argc}, problem);
    if (!options) {
        say(stderr, "varrok: " + problem);
        std::fputs(usageText().c_str(), stderr);
        return 2;
    }
    if (options->mode == CommandLine::Mode::Help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options->mode == CommandLine::Mode::Version) {
        say(stdout, std::string("varrok ") + VARROK_VERSION);
        return 0;
    }
    if (!enterGameDirectory(*options, problem)) {
        say(stderr, "varrok: " + problem);
        return 2;
    }
    if (options->mode == CommandLine::Mode::Verify)
        return verify(options->verifyPaths, options->levelPath);
    if (options->mode == CommandLine::Mode::Records)
        return listRecords();
    if (!options->levelPath.empty()) {
        std::optional<std::string> refused;
        {
            Log log;
            refused = ownLevelProblem(options->levelPath);
            if (refused)
                std::cout << "main(): cannot play " << *refused << std::endl;
        }
        if (refused) {
            say(stderr, "varrok: " + formatted(_("cannot play %s"), *refused));
            return 2;
        }
    }
    // Held until the game ends, its window's connections come and go behind it.
    const DisplayConnection display;
    if (display.problem()) {
        say(stderr, "varrok: " + *display.problem());
        return 2;
    }
    if (options->mode == CommandLine::Mode::Replay)
        return replay(options->replayPath, *options);

    ReplayRecorder recorder;
    if (!options->recordPath.empty() && !recorder.open(options->recordPath, problem, gameFiles())) {
        say(stderr, "varrok: " + formatted(_("cannot record to %s: %s"), options->recordPath, problem));
        return 2;
    }
    catchStopSignals();
    std::string fatal;
    {
        Log log;
        guarded([&] {
            takeSettings(*options);
            removeUnfinishedWritesOfThePlayer();
            runGame(options->recordPath.empty() ? nullptr : &recorder,
                    GameStart{options->editor, options->levelPath, options->difficulty.value_or(0)});
            writeWindowPlace();
        }, &fatal);
    }
    return fatalEnd(fatal);
}
