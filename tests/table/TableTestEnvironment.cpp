// The table tests' main: a private data folder for the stored keys, and a human seat that records
// what the table hands its rule checks.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "SpyUserPlayer.h"
#include "engine/store/DataFolder.h"
#include "match/DDZPlayerMgr.h"
#include "players/PlayerSeats.h"

namespace {

// Runs once around the whole test program: it points the data folder at an empty per-process
// directory, then installs a seat factory before initialising the seats.
class TableEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("quillmoor-table-test-" + std::to_string(::getpid()));
        // Process ids get reused, so leftovers under the same name are cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataFolder::setOverride(folder);
        DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
        seats->setSeatFactory([seats](PlayerPosition position) -> std::unique_ptr<DDZPlayer> {
            // Tests cast the user player to SpyUserPlayer, so the bottom seat alone is replaced.
            if (position != PlayerPosition::Bottom) return PlayerSeats::createSeat(position, seats);
            auto human = std::make_unique<SpyUserPlayer>();
            human->setPlayerMgr(seats);
            return human;
        });
        seats->init();
    }
    void TearDown() override {
        // With an error_code the removal reports failure instead of throwing, so leftover files
        // don't fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TableEnvironment);
    // The environment's SetUp and TearDown run inside this call; GoogleTest owns the object.
    return RUN_ALL_TESTS();
}
