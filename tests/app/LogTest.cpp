/*
 * Checks that a Log, while it lives, gathers standard output, standard error and SFML's error
 * stream in log.txt in the order written, and that a new one starts the file afresh.
 */
#include "app/Log.h"

#include "support/ScratchDir.h"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <iostream>
#include <regex>

TEST(Log, CapturesBothStreamsAndTheLibraryBetweenItsStartAndEndLines)
{
    ScratchDir dir;
    std::streambuf* out = std::cout.rdbuf();
    {
        Log log;
        std::cout << "to standard output" << std::endl;
        std::cerr << "to standard error" << std::endl;
        sf::err() << "from the library" << std::endl;
        CDBG << "a debug line" << std::endl;
    }
    // The Log is gone, so std::cout must have its old buffer back.
    EXPECT_EQ(std::cout.rdbuf(), out);

    const std::string text = readFile("log.txt");
    EXPECT_TRUE(std::regex_search(
        text, std::regex("^Log started \\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n\n")))
        << text;
    // One connected string proves the order and that nothing came between the lines, the debug
    // line included.
    EXPECT_NE(text.find("\nto standard output\nto standard error\nfrom the library\nLog ended.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("debug"), std::string::npos);
}

TEST(Log, ASecondRunKeepsOnlyItsOwnLines)
{
    ScratchDir dir;
    {
        Log log;
        std::cout << "first run" << std::endl;
    }
    {
        Log log;
        std::cout << "second run" << std::endl;
    }
    const std::string text = readFile("log.txt");
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
}
