/*
 * Keeps one mt19937 behind a mutex: seeding restarts it, and next and below draw from it.
 */
#include "rules/GameRandom.h"

#include <chrono>

GameRandom::GameRandom(uint64_t seedValue) {
    seed(seedValue);
}

GameRandom& GameRandom::shared() {
    static GameRandom instance;
    return instance;
}

void GameRandom::seed(uint64_t seedValue) {
    std::seed_seq sequence{static_cast<uint32_t>(seedValue & 0xffffffffu),
                           static_cast<uint32_t>(seedValue >> 32)};
    std::lock_guard<std::mutex> lock(mutex);
    engine.seed(sequence);
}

void GameRandom::seedFromClock() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    seed(static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(steady) << 17));
}

// The caller must hold the mutex. It cannot be locked twice by one thread, which is why below
// calls this and not next.
uint32_t GameRandom::nextLocked() {
    return static_cast<uint32_t>(engine() & 0xffffffffu);
}

uint32_t GameRandom::next() {
    std::lock_guard<std::mutex> lock(mutex);
    return nextLocked();
}

int GameRandom::below(int n) {
    if (n <= 0) return 0;
    // For n = 108, 2^32 leaves a remainder of 76, so limit is 4294967220 and the top 76 values are
    // drawn again; each result then has equally many draws behind it.
    const uint64_t range = static_cast<uint64_t>(n);
    // Accept only draws below the largest multiple of n that fits in 32 bits.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    std::lock_guard<std::mutex> lock(mutex);
    uint64_t draw = nextLocked();
    while (draw >= limit) draw = nextLocked();
    return static_cast<int>(draw % range);
}
