/*
 * Runs the store against real files in a temporary folder, mostly by writing with one store and
 * reading with a second one opened on the same path, so that values must have passed through the
 * disk. The open state tells what the file was like: Fresh, Loaded, Repaired when single lines
 * were lost, Recovered when the whole file was moved aside. Failing writes are made with folder
 * permissions, a file in the folder's place, or a writer that acts as a full disk.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "TempFolder.h"
#include "engine/store/AtomicFileWriter.h"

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
    // The data folder is not there at the start. Tests that plant a file create it first,
    // otherwise the store's first write does.
    std::filesystem::path file() const { return folder.get() / "data" / "store.txt"; }
};

TEST_F(KeyValueStoreTest, UnwrittenKeysReadAsTheCallersDefault) {
    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Fresh);
    EXPECT_EQ(store.getInt("TotalScore", 1000), 1000);
    // The same key is read again with another default. It would give 1000 here if the first read
    // had stored its default.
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
        // The sum is 0.30000000000000004, which takes 17 significant digits to write. With 15 it
        // would come back as 0.3 and fail the exact comparison below.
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
    // The store is still open here, so the text was put there by setInt itself and not by a flush
    // or the destructor.
    EXPECT_NE(readText(file()).find("int TotalScore = 10000\n"), std::string::npos);
    store.setInt("TotalScore", 9000);
    EXPECT_NE(readText(file()).find("int TotalScore = 9000\n"), std::string::npos);
    // With nothing waiting to be written, flush still reports success.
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
    // The fraction is cut off, not rounded: 2.75 reads as 2.
    EXPECT_EQ(store.getInt("f", 0), 2);
    EXPECT_EQ(store.getInt("b", 0), 1);
    EXPECT_TRUE(store.getBool("i", false));
    EXPECT_EQ(store.getInt("huge", -1), -1) << "a value outside int range reads as the default";
}

TEST_F(KeyValueStoreTest, AFileThatIsNotAStoreIsMovedAsideAndDefaultsApply) {
    std::filesystem::create_directories(file().parent_path());
    // The first line is not the store's header, so nothing in the file counts, not even the
    // well-formed TotalScore line. That is why the read below gives the default 1000 and not 50.
    const std::string damaged = "\x89PNG\r\nint TotalScore = 50\nint TotalSc";
    writeText(file(), damaged);

    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Recovered);
    EXPECT_EQ(store.getInt("TotalScore", 1000), 1000);
    ASSERT_FALSE(store.getSetAsidePath().empty());
    EXPECT_EQ(readText(store.getSetAsidePath()), damaged) << "the damaged file is kept as it was";
    // The damaged file was moved, not copied, so the store's own name stays free until the next
    // write.
    EXPECT_FALSE(std::filesystem::exists(file()));

    store.setInt("TotalScore", 10000);
    EXPECT_EQ(readText(store.getSetAsidePath()), damaged) << "a later write leaves it alone";
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 10000);
}

TEST_F(KeyValueStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    std::filesystem::create_directories(file().parent_path());
    writeText(file(), "first damage");
    // The unnamed store opens, moves the file aside and is gone by the end of this statement,
    // which leaves the name free for the second damaged file.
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
    // The two branches check the same rule by different means: a failed write returns false, keeps
    // the value in memory, and goes through on a later flush once the obstacle is gone.
    if (geteuid() == 0) {
        // root writes through permission bits; block the folder with a plain file instead.
        std::filesystem::create_directories(folder.get());
        writeText(folder.get() / "data", "a file where the folder should be");
        KeyValueStore store(file());
        EXPECT_FALSE(store.setInt("TotalScore", 5));
        EXPECT_EQ(store.getInt("TotalScore", 0), 5) << "the value stays in memory";
        EXPECT_FALSE(store.flush());
        std::filesystem::remove(folder.get() / "data");
        // The blocking file is gone but no folder has taken its place, so this flush has to create
        // the folder too.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 5);
        return;
    }
    std::filesystem::create_directories(file().parent_path());
    // 0500 lets the owner enter and list the folder but not create files in it, so a new file
    // cannot be put beside the old one.
    chmod(file().parent_path().c_str(), 0500);
    KeyValueStore store(file());
    EXPECT_FALSE(store.setInt("TotalScore", 5));
    // Write permission has to be back before the flush can work.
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
    // The text stops in the middle of an entry, as after a write that was cut short. If it were
    // read in place of the real file, SignCount would be lost.
    writeText(leftover, "quillmoor-store 1\nint Sign");
    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Loaded);
    EXPECT_EQ(store.getInt("SignCount", 0), 4);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

// A hand-edited file with one bad line keeps every other key; the file as it was is kept aside
// and the store's file is rewritten clean, so the next start reads it without a second copy.
TEST_F(KeyValueStoreTest, AnUnreadableLineLosesOnlyItsKeyAndTheOriginalIsCopiedAside) {
    std::filesystem::create_directories(file().parent_path());
    // The byte order mark, the CR LF line ends and the missing last line end do no harm; only
    // "loud" is not a float. The count in "end 3" includes that line, so it agrees with the three
    // entries.
    const std::string edited =
        "\xEF\xBB\xBFquillmoor-store 1\r\nint TotalScore = 800\r\nfloat MusicVolume = loud\r\n"
        "bool Vibrate = false\r\nend 3";
    writeText(file(), edited);

    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Repaired);
    EXPECT_EQ(store.getInt("TotalScore", 0), 800);
    EXPECT_FALSE(store.getBool("Vibrate", true));
    EXPECT_FALSE(store.hasKey("MusicVolume"));
    ASSERT_FALSE(store.getSetAsidePath().empty());
    EXPECT_EQ(readText(store.getSetAsidePath()), edited);

    KeyValueStore reopened(file());
    // Loaded and not Repaired: the first opening already rewrote the file without the bad line.
    EXPECT_EQ(reopened.getOpenState(), StoreOpenState::Loaded);
    EXPECT_EQ(reopened.getInt("TotalScore", 0), 800);
    EXPECT_FALSE(reopened.getBool("Vibrate", true));
}

TEST_F(KeyValueStoreTest, AnEditedButWholeFileIsLoadedWithoutACopy) {
    std::filesystem::create_directories(file().parent_path());
    writeText(file(), "\xEF\xBB\xBFquillmoor-store 1\r\nint TotalScore = 800\r\nend 1");
    KeyValueStore store(file());
    EXPECT_EQ(store.getOpenState(), StoreOpenState::Loaded);
    EXPECT_EQ(store.getInt("TotalScore", 0), 800);
    // No path here means that no copy was made, so a harmless edit does not leave extra files in
    // the folder.
    EXPECT_TRUE(store.getSetAsidePath().empty());
}

namespace {

// A disk that is full until the test frees it: every write fails with ENOSPC, then the real
// writer takes over.
class FullDiskWriter : public StoreFileWriter {
public:
    bool full = true;
    // Counts failed calls as well as good ones, so a test can tell a flush that wrote from one
    // that had nothing to do.
    int attempts = 0;
    bool replaceFile(const std::filesystem::path& target, std::string_view text,
                     std::string& error) override {
        ++attempts;
        if (full) {
            error = "cannot write " + target.string() + ": No space left on device";
            return false;
        }
        // Once full is false the text really lands on disk, so a store with its own writer can
        // read it back.
        return real.replaceFile(target, text, error);
    }

private:
    AtomicFileWriter real;
};

}  // namespace

TEST_F(KeyValueStoreTest, AFullDiskKeepsValuesInMemoryReportsOnceAndTheNextChangeSavesThemAll) {
    { KeyValueStore(file()).setInt("TotalScore", 500); }
    // The test shares the writer with the store, so it can free the disk while the store is open.
    auto disk = std::make_shared<FullDiskWriter>();
    KeyValueStore store(file(), disk);
    std::vector<StoreWriteState> heard;
    store.setWriteStateObserver([&heard](StoreWriteState state) { heard.push_back(state); });

    EXPECT_FALSE(store.setInt("TotalScore", 700));
    EXPECT_FALSE(store.setInt("SignCount", 2));
    EXPECT_EQ(store.getWriteState(), StoreWriteState::Failing);
    EXPECT_EQ(store.getInt("TotalScore", 0), 700) << "the settled value stays in memory";
    EXPECT_FALSE(store.flush());
    // Three writes have failed by now, two sets and one flush, but the observer hears only the
    // change to Failing.
    EXPECT_EQ(heard, std::vector<StoreWriteState>{StoreWriteState::Failing}) << "told once, not per write";
    // This second store has its own writer and reads only what is on disk, which is still the 500
    // from the start.
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 500) << "what is on disk is untouched";

    disk->full = false;
    // Only Vibrate changes, yet the write carries all the values held in memory, so the 700 and
    // the 2 that failed before reach the disk with it.
    EXPECT_TRUE(store.setBool("Vibrate", false));
    EXPECT_EQ(heard, (std::vector<StoreWriteState>{StoreWriteState::Failing, StoreWriteState::Saved}));
    KeyValueStore reopened(file());
    EXPECT_EQ(reopened.getInt("TotalScore", 0), 700);
    EXPECT_EQ(reopened.getInt("SignCount", 0), 2);
    EXPECT_FALSE(reopened.getBool("Vibrate", true));
}

TEST_F(KeyValueStoreTest, AFailedWriteIsRetriedByFlushAtExit) {
    auto disk = std::make_shared<FullDiskWriter>();
    KeyValueStore store(file(), disk);
    EXPECT_FALSE(store.setInt("TotalScore", 1234));
    disk->full = false;
    // Taken after the failed write, so the checks below count only what flush does: the first call
    // adds one attempt, the second adds none.
    const int before = disk->attempts;
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(disk->attempts, before + 1);
    EXPECT_EQ(store.getWriteState(), StoreWriteState::Saved);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(disk->attempts, before + 1) << "nothing left to write";
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 1234);
}
