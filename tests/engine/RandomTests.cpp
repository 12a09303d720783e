/*
 * Checks a PCG32 generator against known output, then the integer, float and unit draws that the
 * static Random makes. Those draws share one global state, so each test whose result hangs on the
 * numbers drawn calls InitState first and gets the same run every time. Range tests hold draws to
 * their bounds, and the Lerp tests bypass the generator and pass step numbers straight in to reach
 * the ends and their neighbours.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace engine {
namespace {

// The first outputs of PCG32 for seed 42 on stream 54, as published with the generator.
TEST(RandomGenerator, MatchesTheReferenceSequence) {
    RandomGenerator g(42);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(g.NextUInt(), expected);
    }
}

// Mixes the three kinds of draw, so a seed has to repeat across switches between them. Integers
// below 1000 convert to float exactly, so comparing the lists loses nothing.
std::vector<float> MixedDraws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-2.0f, 2.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(Random, ASeedRepeatsItsSequenceAndAnotherSeedDoesNot) {
    Random::InitState(2024);
    const auto first = MixedDraws();
    Random::InitState(2024);
    EXPECT_EQ(MixedDraws(), first);
    Random::InitState(2025);
    EXPECT_NE(MixedDraws(), first);
}

struct IntRange {
    int min;
    int max;
};

class RandomIntegerRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntegerRange, StaysInsideAndNeverReachesTheTop) {
    const auto [min, max] = GetParam();
    Random::InitState(7);
    // Widened before subtracting: from the lowest int to the highest the span is 4294967295, which
    // overflows an int.
    const int64_t span = static_cast<int64_t>(max) - min;
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        ++seen[v];
    }
    // Only small spans can be checked for full coverage. With 16 values, 5000 draws give about 312
    // hits each, so a value that is missing was never reachable.
    if (span <= 16) {
        EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << "every value comes up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomIntegerRange,
    ::testing::Values(IntRange{0, 1}, IntRange{0, 3}, IntRange{-5, 5}, IntRange{7, 9}, IntRange{0, 16},
                      IntRange{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}));

TEST(Random, AnEmptyOrReversedIntegerRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-1, -8), -1);
}

TEST(Random, IntegerDrawsAreEven) {
    Random::InitState(99);
    int counts[4] = {};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 4)];
    // Each value is expected 10000 times, give or take 500, so counts from 9500 to 10500 pass.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 4, kDraws / 4 / 20);
}

// Seeds found by search whose first unit draw is the bottom or the top step.
constexpr uint32_t kSeedFirstDrawBottom = 7926344;
constexpr uint32_t kSeedFirstDrawTop = 72881006;

TEST(Random, FloatDrawsReachBothEnds) {
    // A draw moves the state on, so the seed is set again before each one. Value and Range then
    // both work from the same first draw, here the top step.
    Random::InitState(kSeedFirstDrawTop);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::InitState(kSeedFirstDrawTop);
    EXPECT_EQ(Random::Range(-0.1f, 0.3f), 0.3f);

    Random::InitState(kSeedFirstDrawBottom);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(kSeedFirstDrawBottom);
    EXPECT_EQ(Random::Range(-0.1f, 0.3f), -0.1f);
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(1.5f, 4.0f);
        ASSERT_GE(r, 1.5f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

struct LerpCase {
    float from;
    float to;
};

class RandomFloatMapping : public ::testing::TestWithParam<LerpCase> {};

// Every step lands inside the bounds, whichever way round they are and however wide.
TEST_P(RandomFloatMapping, EndsAreExactAndEveryStepIsInside) {
    const auto [from, to] = GetParam();
    EXPECT_EQ(RandomGenerator::Lerp(from, to, 0), from);
    EXPECT_EQ(RandomGenerator::Lerp(from, to, RandomGenerator::kUnitSteps), to);
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    // Rounding is most likely to push a result past a bound next to the ends. For the widest case,
    // to - from overflows to infinity, so a plain from + (to - from) * t would fail the finite
    // check.
    for (uint32_t step : {1u, 2u, RandomGenerator::kUnitSteps / 2, RandomGenerator::kUnitSteps - 1}) {
        const float v = RandomGenerator::Lerp(from, to, step);
        EXPECT_TRUE(std::isfinite(v)) << step;
        EXPECT_GE(v, lo) << step;
        EXPECT_LE(v, hi) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatMapping,
                         ::testing::Values(LerpCase{0.0f, 1.0f}, LerpCase{-0.1f, 0.3f}, LerpCase{5.0f, 2.0f},
                                           LerpCase{1e-7f, 1.0000001f},
                                           LerpCase{-std::numeric_limits<float>::max(),
                                                    std::numeric_limits<float>::max()}));

}  // namespace
}  // namespace engine
