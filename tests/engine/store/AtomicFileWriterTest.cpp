// The store's file and its temporary files under a hostile or careless folder: planted links,
// guessable names, umasks that would leave the file readable to others.
#include "engine/store/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Opening follows a link, so a link's path gives the text of its target. A file that cannot be
// opened reads as an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// lstat looks at a link itself and not at its target. The mask strips the file type, so a regular
// file's 0100600 comes back as 0600. A path that cannot be examined gives 0, which matches none of
// the modes expected below.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Sets the process's umask for its lifetime.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one in the same call, so there is no separate
    // read.
    explicit ScopedUmask(mode_t mask) : previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous); }
    // A copy would restore the mask a second time, perhaps after another scope had changed it.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous;
};

class AtomicFileWriterTest : public ::testing::Test {
protected:
    TempFolder folder;
    // The fixture does not create this folder. Tests that plant something in it make it first, the
    // others leave that to the writer.
    fs::path data() const { return folder.get() / "data"; }
    fs::path file() const { return data() / "store.txt"; }
    fs::path victim() const { return folder.get() / "victim.txt"; }
};

}  // namespace

// A link under the name the temporary file used to take (or any name a writer might pick) is
// never written through: the file it points at keeps its text, the store is written beside it.
TEST_F(AtomicFileWriterTest, APlantedLinkIsNeverFollowed) {
    fs::create_directories(data());
    writeText(victim(), "precious");
    fs::path planted = file();
    // The store runs in this same process, so this is exactly the name a scheme built on the
    // process id would pick.
    planted += ".tmp-" + std::to_string(::getpid());
    fs::create_symlink(victim(), planted);
    fs::path dangling = file();
    dangling += ".tmp-";
    // Opening a dangling link to create a file would create its target, so the target's absence
    // later shows that the link was not followed.
    fs::create_symlink(folder.get() / "would-be-created.txt", dangling);

    {
        KeyValueStore store(file());
        EXPECT_TRUE(store.setInt("TotalScore", 10000));
    }
    EXPECT_EQ(readText(victim()), "precious");
    EXPECT_FALSE(fs::exists(folder.get() / "would-be-created.txt"));
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 10000);
    // The next start clears the stale names: the links go, their targets stay.
    EXPECT_FALSE(fs::exists(fs::symlink_status(planted)));
    // symlink_status asks about the link itself. A plain exists follows it, and would be false for
    // this dangling link even if it were still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dangling)));
    EXPECT_EQ(readText(victim()), "precious");
}

TEST_F(AtomicFileWriterTest, AStoreFileThatIsALinkIsReplacedNotWrittenThrough) {
    fs::create_directories(data());
    writeText(victim(), "quillmoor-store 1\nint TotalScore = 5\nend 1\n");
    fs::create_symlink(victim(), file());
    {
        KeyValueStore store(file());
        // Reading does go through the link and finds 5. Only the write must not: it puts a new
        // file under the link's name and leaves the target at 5.
        EXPECT_EQ(store.getInt("TotalScore", 0), 5);
        EXPECT_TRUE(store.setInt("TotalScore", 6));
    }
    EXPECT_EQ(readText(victim()), "quillmoor-store 1\nint TotalScore = 5\nend 1\n");
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(KeyValueStore(file()).getInt("TotalScore", 0), 6);
}

TEST_F(AtomicFileWriterTest, TheFileIsPrivateAndTheFoldersItMakesTooWhateverTheUmask) {
    // The umask takes bits away from the mode asked for at creation. Under 0277 a file made with
    // 0600 would end as 0400 and a folder made with 0700 as 0500, so asking for the right mode is
    // not enough.
    for (mode_t mask : {0000, 0022, 0077, 0277}) {
        // Each mask gets its own folder, named in decimal (0277 gives made-191). Both levels are
        // missing, so the writer has to make the parent as well.
        const fs::path made = folder.get() / ("made-" + std::to_string(mask)) / "inner";
        {
            ScopedUmask umask(mask);
            std::string error;
            ASSERT_TRUE(AtomicFileWriter().replaceFile(made / "store.txt", "text\n", error)) << error;
        }
        EXPECT_EQ(modeOf(made / "store.txt"), 0600u) << "umask " << mask;
        EXPECT_EQ(modeOf(made), 0700u) << "umask " << mask;
        EXPECT_EQ(modeOf(made.parent_path()), 0700u) << "umask " << mask;
        EXPECT_EQ(readText(made / "store.txt"), "text\n");
    }
}

TEST_F(AtomicFileWriterTest, AFolderThePlayerMadeKeepsItsPermissions) {
    fs::create_directories(data());
    ::chmod(data().c_str(), 0750);
    std::string error;
    ASSERT_TRUE(AtomicFileWriter().replaceFile(file(), "text\n", error)) << error;
    // 0750 differs from the 0700 that folders made by the writer get, so tightening an existing
    // folder would show here.
    EXPECT_EQ(modeOf(data()), 0750u);
    EXPECT_EQ(modeOf(file()), 0600u);
}

TEST_F(AtomicFileWriterTest, EachWriteLeavesOnlyTheFile) {
    std::string error;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(AtomicFileWriter().replaceFile(file(), "text " + std::to_string(i) + "\n", error))
            << error;
    EXPECT_EQ(readText(file()), "text 4\n");
    int entries = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(data())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(AtomicFileWriterTest, StaleTemporariesOfTheFileAloneAreRemoved) {
    fs::create_directories(data());
    for (const char* name :
         {"store.txt.tmp-4242", "store.txt.tmp-abcdefabcdef", "other.txt.tmp-1", "store.txt"})
        writeText(data() / name, "x");
    // Two of the four names are the file's own name followed by ".tmp-" and a suffix. The other
    // temporary belongs to other.txt, and store.txt has no suffix.
    EXPECT_EQ(AtomicFileWriter::removeStaleTemporaries(file()), 2);
    EXPECT_TRUE(fs::exists(data() / "other.txt.tmp-1"));
    EXPECT_TRUE(fs::exists(file()));
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(AtomicFileWriter::removeStaleTemporaries(folder.get() / "missing" / "store.txt"), 0);
}
