/*
 * Checks the profiler's text report and the way nested scopes are added up. formatReport() works
 * only from the totals and the grand total passed to it, so its columns are tested with made-up
 * times. The scope test measures real sleeps, and because scopes record into state shared through
 * Profiler, it resets that state before and after.
 */
#include "world/Profiler.h"

#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// A final newline adds no extra entry, but an empty line is kept as an empty string. That is how
// the blank line after each block can be compared.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

}  // namespace

TEST(Profiler, ReportHasThreeBlocksInTheFixedColumns)
{
    Profiler::Totals totals{{"main", 2.0f}, {"World::frame()", 0.5f}, {"HUD::draw()", 0.5f}, {"zzz", 1.0f}};
    auto report = lines(Profiler::formatReport(totals, 2.0f));

    // Names are right-aligned to column 60: 49 spaces and the 11 characters of HUD::draw() make
    // 60. The share is taken from the grand total of 2.0, so 0.5 seconds is 25 percent.
    const std::vector<std::string> byName = {
        std::string(49, ' ') + "HUD::draw()" + "    0.5000  25.00",
        std::string(46, ' ') + "World::frame()" + "    0.5000  25.00",
        std::string(56, ' ') + "main" + "    2.0000 100.00",
        std::string(57, ' ') + "zzz" + "    1.0000  50.00",
    };
    // By time and by share: largest first, ties in the alphabetical order of the first block.
    const std::vector<std::string> bySize = {byName[2], byName[3], byName[0], byName[1]};
    std::vector<std::string> expected = byName;
    expected.push_back("");
    for (int block = 0; block < 2; ++block) {
        expected.insert(expected.end(), bySize.begin(), bySize.end());
        expected.push_back("");
    }
    EXPECT_EQ(report, expected);
}

TEST(Profiler, EmptyTotalsGiveThreeEmptyLinesAndLongNamesPushTheNumbers)
{
    EXPECT_EQ(Profiler::formatReport({}, 0.0f), "\n\n\n");
    // 70 characters are wider than the 60 column name field; the name must stay whole and move the
    // numbers right.
    const std::string name(70, 'n');
    auto report = lines(Profiler::formatReport({{name, 1.0f}}, 1.0f));
    EXPECT_EQ(report[0], name + "    1.0000 100.00");
}

TEST(Profiler, NestedScopesCountInFullButOnlyOutermostFeedTheGrandTotal)
{
    Profiler::reset();
    {
        ProfileScope outer("outer");
        {
            ProfileScope inner("inner");
            sf::sleep(sf::milliseconds(20));
        }
        EXPECT_EQ(Profiler::totals().count("outer"), 0u);  // a scope still open is not reported
    }
    const auto& totals = Profiler::totals();
    ASSERT_EQ(totals.size(), 2u);
    // The limit lies one millisecond below the sleep to allow for timer resolution.
    EXPECT_GE(totals.at("inner"), 0.019f);
    EXPECT_GE(totals.at("outer"), totals.at("inner"));
    // Only the outer scope feeds the grand total, so the two are exactly equal; adding the inner
    // time as well would count the same 20 milliseconds twice.
    EXPECT_EQ(Profiler::grandTotal(), totals.at("outer"));

    {
        ProfileScope again("inner");
        sf::sleep(sf::milliseconds(5));
    }
    EXPECT_GE(Profiler::grandTotal(), totals.at("outer") + 0.004f);  // a lone scope is outermost too
    Profiler::reset();
}
