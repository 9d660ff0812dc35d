#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file() const { return folder.get() / "data" / "store.txt"; }
};

TEST_F(KeyValueStoreTest, UnwrittenKeysReadAsTheCallersDefault) {
    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Fresh);
    EXPECT_EQ(store.getInt("TotalScore", 1000), 1000);
    EXPECT_EQ(store.getInt("TotalScore", 0), 0);
    EXPECT_TRUE(store.getBool("Vibrate", true));
    EXPECT_FLOAT_EQ(store.getFloat("ShotCardSpeed", 0.5f), 0.5f);
    EXPECT_DOUBLE_EQ(store.getDouble("SignTime", 0.0), 0.0);
    EXPECT_FALSE(store.hasKey("TotalScore"));
    EXPECT_FALSE(std::filesystem::exists(file())) << "reading must not create the file";
}

TEST_F(KeyValueStoreTest, AllFourTypesSurviveReopening) {
    {
        KeyValueStore store(file());
        EXPECT_TRUE(store.setBool("isUserAgreed", true));
        EXPECT_TRUE(store.setInt("TotalScore", -123456789));
        EXPECT_TRUE(store.setFloat("MusicVolume", 0.3f));
        EXPECT_TRUE(store.setDouble("SignTime", 1766467200.0));
        EXPECT_TRUE(store.setDouble("fraction", 0.1 + 0.2));
    }
    KeyValueStore reopened(file());
    EXPECT_EQ(reopened.getOpenState(), StoreOpenState::Loaded);
    EXPECT_TRUE(reopened.getBool("isUserAgreed", false));
    EXPECT_EQ(reopened.getInt("TotalScore", 0), -123456789);
    EXPECT_EQ(reopened.getFloat("MusicVolume", 1.0f), 0.3f);
    EXPECT_EQ(reopened.getDouble("SignTime", 0.0), 1766467200.0);
    EXPECT_EQ(reopened.getDouble("fraction", 0.0), 0.1 + 0.2);
}

TEST_F(KeyValueStoreTest, EveryWriteReachesTheFileAtOnce) {
    KeyValueStore store(file());
    store.setInt("TotalScore", 10000);
    EXPECT_NE(readText(file()).find("int TotalScore = 10000\n"), std::string::npos);
    store.setInt("TotalScore", 9000);
    EXPECT_NE(readText(file()).find("int TotalScore = 9000\n"), std::string::npos);
    EXPECT_TRUE(store.flush());
    // No temporary file is left beside the real one.
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(file().parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(KeyValueStoreTest, NumericTypesConvertWhenReadAsAnother) {
    KeyValueStore store(file());
    store.setInt("i", 7);
    store.setFloat("f", 2.75f);
    store.setBool("b", true);
    store.setDouble("huge", 1e300);
    EXPECT_FLOAT_EQ(store.getFloat("i", 0), 7.0f);
    EXPECT_EQ(store.getInt("f", 0), 2);
    EXPECT_EQ(store.getInt("b", 0), 1);
    EXPECT_TRUE(store.getBool("i", false));
    EXPECT_EQ(store.getInt("huge", -1), -1) << "a value outside int range reads as the default";
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndDefaultsApply) {
    std::filesystem::create_directories(file().parent_path());
    const std::string damaged = "quillmoor-store 1\nint TotalScore = 50\nint TotalSc";
    writeText(file(), damaged);

    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Recovered);
    EXPECT_EQ(store.getInt("TotalScore", 1000), 1000);
    ASSERT_FALSE(store.getSetAsidePath().empty());
    EXPECT_EQ(readText(store.getSetAsidePath()), damaged) << "the damaged file is kept as it was";
    EXPECT_FALSE(std::filesystem::exists(file()));

    store.setInt("TotalScore", 10000);
    EXPECT_EQ(readText(store.getSetAsidePath()), damaged) << "a later write leaves it alone";
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 10000);
}

TEST_F(KeyValueStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    std::filesystem::create_directories(file().parent_path());
    writeText(file(), "first damage");
    auto first = KeyValueStore(file()).getSetAsidePath();
    writeText(file(), "second damage");
    auto second = KeyValueStore(file()).getSetAsidePath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(readText(first), "first damage");
    EXPECT_EQ(readText(second), "second damage");
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedAndFlushRetries) {
    if (geteuid() == 0) {
        // root writes through permission bits; block the folder with a plain file instead.
        std::filesystem::create_directories(folder.get());
        writeText(folder.get() / "data", "a file where the folder should be");
        KeyValueStore store(file());
        EXPECT_FALSE(store.setInt("TotalScore", 5));
        EXPECT_EQ(store.getInt("TotalScore", 0), 5) << "the value stays in memory";
        EXPECT_FALSE(store.flush());
        std::filesystem::remove(folder.get() / "data");
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 5);
        return;
    }
    std::filesystem::create_directories(file().parent_path());
    chmod(file().parent_path().c_str(), 0500);
    KeyValueStore store(file());
    EXPECT_FALSE(store.setInt("TotalScore", 5));
    chmod(file().parent_path().c_str(), 0700);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 5);
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFileIsIgnoredAndCleared) {
    {
        KeyValueStore store(file());
        store.setInt("SignCount", 4);
    }
    auto leftover = file();
    leftover += ".tmp-99999";
    writeText(leftover, "quillmoor-store 1\nint Sign");
    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Loaded);
    EXPECT_EQ(store.getInt("SignCount", 0), 4);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}
