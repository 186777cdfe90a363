// The level reader against formatted stream extraction: on damaged and mutated files both read
// the same blocks and records, or end with the same one of the map's messages.
#include "map/MapReader.h"

#include "support/StreamMapReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

namespace {

const char* const seeds[] = {
    "2 1\n 32 0 0 70 72 0\n1\n100 32 2 9\n",
    "3 2\n 87 1 2 91 108 108 93 3 4\n 70 5 6 32 0 0 70 12 8\n3\n1234567.5 -12.25 0 0\n0.5 3 1 42\n64 128 3 17\n",
    "4 1\n 70 10 24 70 9 17 32 0 0 91 44 61\n0\n",
};

// Tokens that stress the reader: bounds of the picture table, foreign type codes, overflow, words.
const char* const tokens[] = {"-1", "0", "108", "109", "65", "87", "288", "2147483647", "-2147483648",
                              "99999999999", "abc", "1e5", "nan", "7.5", "-0", "+3", "", "\n", "\t", "10000",
                              "2147483648", "-2147483649", "+", "-", ".", "1e", "1e+", "-.5e-3", "3.4e39",
                              "1e-50", "0x1A", "\v", "\f", "\r", "\xa0", "00012", "4000000"};

std::string mutate(std::string text, std::mt19937& random)
{
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int m = 0; m < mutations; ++m) {
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 5) {
        case 0: {  // replace the token at `at`
            std::size_t begin = text.find_last_of(" \n", at);
            begin = begin == std::string::npos ? 0 : begin + 1;
            std::size_t end = text.find_first_of(" \n", at);
            end = end == std::string::npos ? text.size() : end;
            if (begin <= end)
                text.replace(begin, end - begin, tokens[random() % std::size(tokens)]);
            break;
        }
        case 1: text.erase(at, random() % 8); break;
        case 2: text.insert(at, 1, static_cast<char>(random() % 256)); break;
        case 3: text.resize(at); break;
        default: text.insert(at, std::string(" ") + tokens[random() % std::size(tokens)]); break;
        }
    }
    return text;
}

// The outcome of the reader, checked against the reference and the map's own limits.
void expectAgreement(std::string_view text, int& read, int& refused)
{
    static const std::set<std::string> messages = {
        "FATAL ERROR: \"Error reading map\"", "FATAL ERROR: \"invalid block type\"",
        "FATAL ERROR: \"invalid block fg index\"", "FATAL ERROR: \"invalid block bg index\""};
    const ReadOutcome fast = readOutcome(readMapText, text);
    const ReadOutcome reference = readOutcome(readMapWithStream, text);
    ASSERT_EQ(difference(fast, reference), "") << text;
    if (!fast.error.empty()) {
        ASSERT_TRUE(messages.count(fast.error)) << fast.error << "\n" << text;
        ++refused;
        return;
    }
    ASSERT_GT(fast.contents.width, 0);
    ASSERT_LE(static_cast<long>(fast.contents.width) * fast.contents.height, maxMapBlocks);
    ASSERT_LE(fast.contents.blocks.size(), static_cast<std::size_t>(fast.contents.width) * fast.contents.height);
    ++read;
}

}  // namespace

TEST(MapReaderFuzz, NumbersAreReadAsStreamExtractionReadsThem)
{
    // Where a number reader of its own most easily parts from the stream's.
    const char* const cases[] = {
        "1 1\n 99999999999",           // too large, right at the end of a cut grid
        "1 1\n 99999999999 0 0\n",     // too large inside the grid
        "1 1\n -",                     // a lone sign at the end
        "1 1\n - 0 0\n",               // a lone sign inside the grid
        "1 1\n +32 +0 -0\n",           // signs on valid numbers
        "2 1\n 32 0 0 -2147483648 0 0\n",
        "1 1\n 32 0 0\n1\n1e 2 0 0\n",  // an exponent without digits
        "1 1\n 32 0 0\n2\n.5 -.5e+3 2 9\n00012.50 1e-50 1 3\n",
        "1 1\n 32 0 0\n1\n3.4e39 0 0 0\n",  // beyond float
        "\t\v\f\r1\n1 32\t0\v0\f1\r5 6 0 1\n",
        "1 1\n\xa0 32 0 0\n",          // not white space in the classic locale
        "1 1\n 32 0 0\n1",              // a count right at the end and no records
        "1 1\n 32 0 0\n1\n5 6 0 1",     // a last record right at the end is kept
        "1 1\n 0x20 0 0\n",
        "10000 400\n",                  // the largest map there may be, cut short
        "1 1\n 32 0 0\n",               // no count: a level without objects
        "1 1\n 32 0 0\n -",             // a lone sign for the count
        "10000 401\n",
    };
    int read = 0;
    int refused = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        expectAgreement(text, read, refused);
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(MapReaderFuzz, MutatedFilesAreReadAsStreamExtractionReadsThem)
{
    const char* wanted = std::getenv("VARROK_FUZZ_INPUTS");
    const int inputs = wanted ? std::atoi(wanted) : 20000;
    std::mt19937 random(20091130);
    int read = 0;
    int refused = 0;
    for (int input = 0; input < inputs; ++input) {
        const std::string text = mutate(seeds[input % std::size(seeds)], random);
        expectAgreement(text, read, refused);
        if (HasFatalFailure())
            return;
    }
    std::cout << inputs << " mutated level files: " << read << " read, " << refused << " refused" << std::endl;
    EXPECT_EQ(read + refused, inputs);
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}
