/*
 * Checks the bounds, spread and repeatability of draws from the one generator behind Random's
 * static calls; each test seeds it first, so its draws are the same on every run.
 */
#include "app/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, IntegerDrawsCoverBothEndsAndNothingElse)
{
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = Random::integer(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Random::integer(4, 4), 4);
    EXPECT_GE(Random::integer(5, 1), 1);  // reversed bounds still mean the same range
}

TEST(Random, RealDrawsStayInsideAndSpreadOverTheRange)
{
    Random::seed(11);
    // Both start outside the range, so the first draw replaces them.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        float value = Random::real(0.8f, 1.2f);
        ASSERT_GE(value, 0.8f);
        ASSERT_LE(value, 1.2f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Each end's margin is 0.01 of 0.4, about 125 of 5000 even draws.
    EXPECT_LT(low, 0.81f);
    EXPECT_GT(high, 1.19f);
    EXPECT_EQ(Random::real(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedRepeatsTheSameDraws)
{
    Random::seed(1234);
    int a = Random::integer(0, 1000000);
    float b = Random::real(-1.0f, 1.0f);
    // The draws after reseeding must keep the same order and bounds to be comparable.
    Random::seed(1234);
    EXPECT_EQ(Random::integer(0, 1000000), a);
    EXPECT_EQ(Random::real(-1.0f, 1.0f), b);
}
