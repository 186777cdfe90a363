/*
 * Turns the argument list into one CommandLine, or into nothing plus a translated message in
 * `problem`. A single pass reads the options from left to right, and two local helpers share its
 * index, its options and its message. Rules that tie one option to another's presence are checked
 * after the pass, so there the order on the command line makes no difference. The first problem
 * found ends the parsing.
 */
#include "app/CommandLine.h"

#include "app/Translate.h"

// The list must not begin with the program's own name: reading starts at index 0, and a word that
// is no option is a problem. `problem` is written only on failure; on success it keeps whatever
// the caller had in it.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& problem)
{
    CommandLine options;
    // Play is the starting value and so counts as no mode chosen yet. Naming the same mode twice
    // is accepted, while "--help --version" fails at "--version", the option named in the message.
    auto setMode = [&](CommandLine::Mode mode, const std::string& option) {
        if (options.mode != CommandLine::Mode::Play && options.mode != mode) {
            problem = formatted(_("%s cannot go with the options before it"), option);
            return false;
        }
        options.mode = mode;
        return true;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the argument after the option and moves `i` onto it, so that the loop does not
        // read it as an option next. An empty argument is refused like a missing one, because the
        // checks after the loop read an empty path as an option not given.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                problem = formatted(_("%s needs a file"), option);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            if (!setMode(CommandLine::Mode::Help, option))
                return std::nullopt;
        } else if (option == "--version") {
            if (!setMode(CommandLine::Mode::Version, option))
                return std::nullopt;
        } else if (option == "--windowed") {
            options.windowed = true;
        } else if (option == "--editor") {
            options.editor = true;
        } else if (option.rfind("--scale=", 0) == 0) {
            // 8 is the length of "--scale=", so "--scale=fit" passes on "fit". The message below
            // cuts at the same place.
            const std::optional<ScaleMode> scale = parseScaleMode(std::string_view(option).substr(8));
            if (!scale) {
                problem = formatted(_("--scale takes fit or integer, not '%s'"), option.substr(8));
                return std::nullopt;
            }
            options.scale = *scale;
        } else if (option == "--record") {
            const std::optional<std::string> path = value();
            if (!path)
                return std::nullopt;
            options.recordPath = *path;
        } else if (option == "--replay") {
            const std::optional<std::string> path = value();
            // The file is asked for first, so a "--replay" at the end of the line is told about
            // its missing file even when the mode would clash too.
            if (!path || !setMode(CommandLine::Mode::Replay, option))
                return std::nullopt;
            options.replayPath = *path;
        } else if (option == "--level") {
            const std::optional<std::string> path = value();
            if (!path)
                return std::nullopt;
            options.levelPath = *path;
        } else if (option == "--difficulty") {
            // The length is tested before the character is read, so an empty argument never gets
            // as far as [0], and "10" is refused rather than read as 1.
            if (i + 1 >= arguments.size() || arguments[i + 1].size() != 1 || arguments[i + 1][0] < '0' ||
                arguments[i + 1][0] > '2') {
                problem = _("--difficulty takes 0, 1 or 2");
                return std::nullopt;
            }
            // Digits have consecutive codes, so '2' - '0' gives 2. The increment also steps past
            // the value.
            options.difficulty = arguments[++i][0] - '0';
        } else if (option == "--records") {
            if (!setMode(CommandLine::Mode::Records, option))
                return std::nullopt;
        } else if (option == "--verify") {
            if (!setMode(CommandLine::Mode::Verify, option))
                return std::nullopt;
            // Files are taken up to the next argument that begins with "--" or the end of the
            // list. "--verify a b --level c" gives the paths a and b, and leaves `i` on b, so that
            // the loop goes on with "--level".
            while (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                options.verifyPaths.push_back(arguments[++i]);
            if (options.verifyPaths.empty()) {
                problem = _("--verify needs at least one file");
                return std::nullopt;
            }
        } else {
            problem = formatted(_("unknown option '%s'"), option);
            return std::nullopt;
        }
    }
    // Only here is the final mode known: "--record a --replay b" is refused just as "--replay b
    // --record a" is.
    if (!options.recordPath.empty() && options.mode != CommandLine::Mode::Play) {
        problem = _("--record only goes with playing");
        return std::nullopt;
    }
    // Besides playing, the two modes that play recorded runs back accept a level file, as the
    // level those runs were made on. Help, Version and Records do not.
    if (!options.levelPath.empty() && options.mode != CommandLine::Mode::Play &&
        options.mode != CommandLine::Mode::Verify && options.mode != CommandLine::Mode::Replay) {
        problem = _("--level only goes with playing, --verify and --replay");
        return std::nullopt;
    }
    // The optional tells "--difficulty 0" from no option at all, so even the default value is
    // refused without a level file.
    if (options.difficulty && options.levelPath.empty()) {
        problem = _("--difficulty only goes with --level");
        return std::nullopt;
    }
    if (options.editor && options.mode != CommandLine::Mode::Play) {
        problem = _("--editor only goes with playing");
        return std::nullopt;
    }
    return options;
}

// Adjacent literals join into one, so _() gets the whole text as a single message; a change to one
// line changes that message for each translation.
std::string usageText()
{
    // TRANSLATORS: --help's text; keep the options as they are and every line within 79 columns.
    return _("Usage: varrok [OPTION]...\n"
             "A side-scrolling action game. With no option it starts full-screen and plays.\n"
             "\n"
             "  --windowed         start in a window (Alt+Return still switches)\n"
             "  --scale=MODE       fit: the picture as large as the screen allows (the default);\n"
             "                     integer: whole multiples only, sharp pixels\n"
             "  --editor           F12 in a level switches the level editor on and off\n"
             "  --level FILE       play a level file of your own (made with the level compiler\n"
             "                     or the editor) from its start, again and again, timed, with\n"
             "                     its record and ghost; Escape leaves\n"
             "  --difficulty D     the difficulty of that level: 0 (the default), 1 or 2;\n"
             "                     with --verify or --replay, --level names the level file\n"
             "                     that runs recorded on a level of your own were played on\n"
             "  --records          list the records kept, each checked by playing it again\n"
             "  --record FILE      play, and write every level run of the session to FILE\n"
             "  --replay FILE      show the runs recorded in FILE; Escape leaves\n"
             "  --verify FILE...   play the recorded runs back unseen and check every stored\n"
             "                     state hash; exit 0 when all match, 1 on a difference,\n"
             "                     2 when a file cannot be used, 3 when frames went\n"
             "                     unchecked, 4 when a run has no end (a file cut short)\n"
             "  --help             show this text\n"
             "  --version          show the version\n");
}
