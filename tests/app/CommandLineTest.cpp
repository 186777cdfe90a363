/*
 * Checks how the program's arguments become a CommandLine, and which message each mistake gives.
 * parseCommandLine returns a result that is empty on failure, with the reason written to the
 * string passed in. The accepted forms come first, then a table of wrong ones with their exact
 * messages, so rewording a message means changing the table too.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, OptionsAndTheirMistakes)
{
    using Mode = CommandLine::Mode;
    std::string problem;
    EXPECT_EQ(parseCommandLine({}, problem)->mode, Mode::Play);

    const auto record = parseCommandLine({"--windowed", "--record", "run.rpl"}, problem);
    // An empty result cannot be read through, so the test has to stop here if parsing failed.
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->windowed);
    EXPECT_EQ(record->recordPath, "run.rpl");

    const auto verify = parseCommandLine({"--verify", "a.rpl", "b.rpl"}, problem);
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->mode, Mode::Verify);
    // --verify takes every path that follows it up to the next option; further down, --level ends
    // the list after a.rpl.
    EXPECT_EQ(verify->verifyPaths, (std::vector<std::string>{"a.rpl", "b.rpl"}));
    EXPECT_EQ(parseCommandLine({"--replay", "a.rpl"}, problem)->replayPath, "a.rpl");
    EXPECT_EQ(parseCommandLine({"--help"}, problem)->mode, Mode::Help);

    const auto designer = parseCommandLine({"--editor", "--scale=integer"}, problem);
    ASSERT_TRUE(designer);
    EXPECT_TRUE(designer->editor);
    EXPECT_EQ(designer->scale, ScaleMode::Integer);
    EXPECT_FALSE(parseCommandLine({}, problem)->editor);
    // With no --scale the field stays empty, which keeps "not given" apart from both modes.
    EXPECT_FALSE(parseCommandLine({}, problem)->scale);
    const auto shown = parseCommandLine({"--replay", "a.rpl", "--windowed", "--scale=fit"}, problem);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->windowed);
    EXPECT_EQ(parseCommandLine({"--version"}, problem)->mode, Mode::Version);
    const auto own = parseCommandLine({"--level", "mine.lvl", "--difficulty", "2"}, problem);
    ASSERT_TRUE(own);
    // --level leaves the mode at Play; it changes what is played, and with --verify what is
    // checked against.
    EXPECT_EQ(own->mode, Mode::Play);
    EXPECT_EQ(own->levelPath, "mine.lvl");
    EXPECT_EQ(own->difficulty, 2);
    const auto checked = parseCommandLine({"--verify", "a.rpl", "--level", "mine.lvl"}, problem);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->verifyPaths, std::vector<std::string>{"a.rpl"});
    EXPECT_EQ(checked->levelPath, "mine.lvl");
    EXPECT_EQ(parseCommandLine({"--records"}, problem)->mode, Mode::Records);

    // An empty path counts as a missing one. A difficulty of 3 is refused for its value even with
    // --level, while 1 is a good value but is refused for standing alone.
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } wrong[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"level3"}, "unknown option 'level3'"},
        {{"--record"}, "--record needs a file"},
        {{"--replay", ""}, "--replay needs a file"},
        {{"--verify"}, "--verify needs at least one file"},
        {{"--verify", "a.rpl", "--replay", "b.rpl"}, "--replay cannot go with the options before it"},
        {{"--record", "x.rpl", "--verify", "a.rpl"}, "--record only goes with playing"},
        {{"--scale=huge"}, "--scale takes fit or integer, not 'huge'"},
        {{"--scale="}, "--scale takes fit or integer, not ''"},
        {{"--editor", "--verify", "a.rpl"}, "--editor only goes with playing"},
        {{"--level"}, "--level needs a file"},
        {{"--difficulty", "3", "--level", "a.lvl"}, "--difficulty takes 0, 1 or 2"},
        {{"--difficulty", "1"}, "--difficulty only goes with --level"},
        {{"--records", "--level", "a.lvl"}, "--level only goes with playing, --verify and --replay"},
        {{"--records", "--verify", "a.rpl"}, "--verify cannot go with the options before it"},
    };
    for (const auto& row : wrong) {
        EXPECT_FALSE(parseCommandLine(row.arguments, problem));
        // The string still holds the previous row's message when the parser is called.
        // Neighbouring rows expect different texts, so a failure that wrote no message would show
        // up here.
        EXPECT_EQ(problem, row.problem);
    }
}
