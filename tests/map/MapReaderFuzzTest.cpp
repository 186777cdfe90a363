// Mutated level files never crash the reader: each one loads or ends with one of its messages.
#include "map/Map.h"

#include "support/BlockPictures.h"
#include "support/ScratchDir.h"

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
                              "99999999999", "abc", "1e5", "nan", "7.5", "-0", "+3", "", "\n", "\t", "10000"};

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

}  // namespace

TEST(MapReaderFuzz, MutatedFilesLoadOrEndWithAMapMessage)
{
    ScratchDir dir;
    writeBlockPictures();
    const std::set<std::string> messages = {
        "FATAL ERROR: \"Error reading map\"", "FATAL ERROR: \"invalid block type\"",
        "FATAL ERROR: \"invalid block fg index\"", "FATAL ERROR: \"invalid block bg index\""};

    const char* wanted = std::getenv("VARROK_FUZZ_INPUTS");
    const int inputs = wanted ? std::atoi(wanted) : 3000;
    std::mt19937 random(20091130);
    int loaded = 0;
    int refused = 0;
    // The reader's log lines would drown the test output.
    std::streambuf* out = std::cout.rdbuf(nullptr);
    for (int input = 0; input < inputs; ++input) {
        const std::string text = mutate(seeds[input % std::size(seeds)], random);
        writeFile("fuzz.lvl", text);
        try {
            Map map("fuzz.lvl");
            ASSERT_GT(map.width(), 0);
            ASSERT_LE(static_cast<long>(map.width()) * map.height(), maxMapBlocks);
            ++loaded;
        } catch (const std::runtime_error& error) {
            ASSERT_TRUE(messages.count(error.what())) << error.what() << "\n" << text;
            ++refused;
        }
    }
    std::cout.rdbuf(out);
    std::cout << inputs << " mutated level files: " << loaded << " loaded, " << refused << " refused" << std::endl;
    EXPECT_EQ(loaded + refused, inputs);
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}
