#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ProfileFileTest.h"
#include "engine/store/DataFolder.h"
#include "profile/StoredKeys.h"

namespace {

// The process-wide store of this test program lives in a folder of its own, never in the
// user's data folder.
void keepProcessStoreAway() {
    struct ProcessFolder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("quillmoor-profile-test-" + std::to_string(::getpid()) + "-process");
        ~ProcessFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static ProcessFolder folder;
    DataFolder::setOverride(folder.path);
}

class SharedProfileTest : public ProfileFileTest {
protected:
    void SetUp() override {
        keepProcessStoreAway();
        ProfileFileTest::SetUp();
    }
};

TEST_F(SharedProfileTest, NestedOverridesEachPutTheirPredecessorBack) {
    ProfileService& processWide = ProfileService::shared();
    KeyValueStore innerStore(folder / "inner.txt");
    ProfileService inner(innerStore);
    {
        ProfileService::ScopedOverride outerOverride(*profile);
        EXPECT_EQ(&ProfileService::shared(), profile.get());
        {
            ProfileService::ScopedOverride innerOverride(inner);
            EXPECT_EQ(&ProfileService::shared(), &inner);
            ProfileService::shared().setGold(700);
        }
        EXPECT_EQ(&ProfileService::shared(), profile.get());
        ProfileService::shared().setGold(300);
    }
    EXPECT_EQ(&ProfileService::shared(), &processWide);
    // Each write went to the store in use at the time, and no further.
    EXPECT_EQ(innerStore.getInt(StoredKeys::kTotalScore, -1), 700);
    EXPECT_EQ(store->getInt(StoredKeys::kTotalScore, -1), 300);
    EXPECT_FALSE(processWide.getStore().hasKey(StoredKeys::kTotalScore));
}

TEST_F(SharedProfileTest, TheProcessWideProfileIsOverTheProcessWideStore) {
    EXPECT_EQ(&ProfileService::shared().getStore(), &KeyValueStore::getInstance());
    EXPECT_EQ(&ProfileService::shared(), &ProfileService::shared());
}

// Writes the gold through the process-wide profile when it is destroyed: made before the
// profile, it is destroyed after it at exit.
struct SavesAtExit {
    ~SavesAtExit() {
        ProfileService::shared().setGold(4242);
        const std::filesystem::path file = ProfileService::shared().getStore().getFilePath();
        const bool saved = KeyValueStore(file).getInt(StoredKeys::kTotalScore, -1) == 4242;
        std::error_code ignored;
        std::filesystem::remove_all(file.parent_path(), ignored);
        _exit(saved ? 0 : 3);
    }
};

void saveDuringExit() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-profile-exit-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) _exit(4);
    DataFolder::setOverride(pattern);
    static SavesAtExit savesAtExit;
    ProfileService::shared().setGold(1);
    std::exit(5);
}

TEST(SharedProfileExitTest, AStaticObjectMadeBeforeTheProfileCanStillSaveThroughItAtExit) {
    // A new process, so the profile is made here and not inherited from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(saveDuringExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
