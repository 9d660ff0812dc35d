#pragma once

#include <cstdint>
#include <mutex>
#include <random>

// The one seedable random source of the game. The algorithm is fixed here (mt19937 seeded through
// seed_seq, our own rejection sampling), not left to standard distributions, so a seed replays the
// same deals with any standard library. The game seeds the shared instance from the clock; tools
// and tests seed it with a number.
class GameRandom {
public:
    static constexpr uint64_t kDefaultSeed = 20240601;

    explicit GameRandom(uint64_t seedValue = kDefaultSeed);

    // The process-wide instance every deal and every computer choice draws from. Thread-safe.
    static GameRandom& shared();

    // Restarts the sequence from seedValue (all 64 bits count).
    void seed(uint64_t seedValue);
    // Seeds from the wall clock and a steady counter; for the game, never for tools or tests.
    void seedFromClock();

    // 32 uniformly random bits.
    uint32_t next();
    // Uniform in [0, n) by rejection, without modulo bias; 0 when n <= 0.
    int below(int n);

private:
    uint32_t nextLocked();

    std::mutex mutex;
    std::mt19937 engine;
};
