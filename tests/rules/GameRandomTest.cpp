/*
 * Checks that the random source repeats its sequence for a seed, uses the whole 64-bit seed, keeps
 * bounded draws in range and can be drawn from by two threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "rules/GameRandom.h"

namespace {

TEST(GameRandomTest, SeedFixesTheSequence) {
    GameRandom random(7);
    const uint32_t a = random.next();
    const uint32_t b = random.next();
    const uint32_t c = random.next();
    // mt19937 seeded through seed_seq is specified by the language standard.
    EXPECT_EQ(a, 1022923252u);
    EXPECT_EQ(b, 1311867404u);
    EXPECT_EQ(c, 718452744u);
    random.seed(7);
    EXPECT_EQ(random.next(), a);
}

TEST(GameRandomTest, HighSeedBitsMatter) {
    GameRandom low(1);
    // The low 32 bits equal those of the seed 1, so a seed cut to 32 bits would give both
    // generators the same first draw.
    GameRandom high((uint64_t{1} << 40) | 1);
    EXPECT_NE(low.next(), high.next());
}

TEST(GameRandomTest, BelowStaysInRangeAndCoversIt) {
    GameRandom random(3);
    // The variable's presence counts, not its value. Even with 2000 draws, 108 values get about 18
    // hits each, and the fixed seed makes the outcome repeatable.
    const bool sanitized = std::getenv("QUILLMOOR_SANITIZED") != nullptr;
    const int draws = sanitized ? 2000 : 20000;
    for (int n : {1, 2, 3, 7, 27, 108}) {
        std::vector<int> seen(static_cast<size_t>(n), 0);
        for (int i = 0; i < draws; ++i) {
            const int value = random.below(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++seen[static_cast<size_t>(value)];
        }
        for (int count : seen) EXPECT_GT(count, 0) << "n = " << n;
    }
}

TEST(GameRandomTest, BelowOfNothingIsZero) {
    GameRandom random(3);
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.below(-5), 0);
}

TEST(GameRandomTest, DrawsFromSeveralThreadsStayInRange) {
    GameRandom random(11);
    auto drawMany = [&random] {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.below(27);
            // Ends the whole test process on a bad value.
            if (value < 0 || value >= 27) std::abort();
        }
    };
    std::thread other(drawMany);
    drawMany();
    // The thread uses the local generator by reference, so it must finish before that goes out of
    // scope.
    other.join();
    SUCCEED();
}

TEST(GameRandomTest, SharedIsOneInstance) {
    EXPECT_EQ(&GameRandom::shared(), &GameRandom::shared());
}

}  // namespace
