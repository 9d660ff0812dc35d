// A writer killed at random moments must always leave the old or the new file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "TempFolder.h"
#include "engine/store/KeyValueStore.h"

namespace {

constexpr int kFillerKeys = 300;

bool sanitized() {
    const char* value = std::getenv("QUILLMOOR_SANITIZED");
    return value != nullptr && std::string(value) == "1";
}

// Child: a store with many keys (so each write takes a while; the first round fills them in),
// then "generation" counted up forever. Reports through the pipe when the first write is done, then never
// returns.
[[noreturn]] void runWriter(const std::filesystem::path& file, int readyPipe) {
    KeyValueStore store(file);
    int generation = store.getInt("generation", 0);
    for (int i = 0; i < kFillerKeys; ++i)
        if (!store.hasKey("filler" + std::to_string(i))) store.setInt("filler" + std::to_string(i), i);
    store.setInt("generation", ++generation);
    char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) _exit(3);
    for (;;) store.setInt("generation", ++generation);
}

}  // namespace

TEST(StoreCrash, KilledWriterLeavesOldOrNewFileNeverATornOne) {
    TempFolder folder;
    const auto file = folder.get() / "store.txt";
    std::mt19937 random(20261223);
    const int rounds = sanitized() ? 6 : 40;
    int lastSeen = 0;

    for (int round = 0; round < rounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            runWriter(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1) << "writer did not start";
        close(pipeEnds[0]);
        usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        KeyValueStore store(file);
        ASSERT_EQ(store.getOpenState(), StoreOpenState::Loaded) << "round " << round;
        int generation = store.getInt("generation", -1);
        // The generation only moves forward: every completed write is the new file.
        EXPECT_GE(generation, lastSeen + 1) << "round " << round;
        lastSeen = generation;
        for (int i = 0; i < kFillerKeys; i += 37)
            ASSERT_EQ(store.getInt("filler" + std::to_string(i), -1), i) << "round " << round;
    }
}
