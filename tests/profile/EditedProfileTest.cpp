// Save files a player edited by hand, and a save folder that stops taking writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProfileFileTest.h"
#include "engine/store/AtomicFileWriter.h"
#include "profile/StoredKeys.h"

namespace {

// Writes the bytes as they are: binary mode keeps the CRLF and byte-order mark of a case
// unaltered. The stream is a temporary, so it is closed before the call returns and a following
// reopen() finds the whole text.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One hand-edited file and what every getter should then return. A key the file lacks or spoils is
// expected at its default: 1 for both volumes, 0.5 for the speed, true for vibrate.
struct EditedFile {
    const char* what;
    std::string text;
    int gold;  // getGold(0)
    float music;
    float effect;
    float speed;
    bool vibrate;
};

class EditedProfileTest : public ProfileFileTest {};

TEST_F(EditedProfileTest, EditedFilesReadAsMuchAsTheyCanWithinWhatTheSettingsAllow) {
    // The number after "end" counts the value lines above it, an unreadable one included.
    // Out-of-range settings go to the nearer limit: 7.5 reads as 1 and -2 as 0, while nan has no
    // nearer limit and gives the default.
    const EditedFile files[] = {
        {"CRLF, byte-order mark, no last line end",
         "\xEF\xBB\xBFquillmoor-store 1\r\nint TotalScore = 2500\r\nfloat MusicVolume = 0.25\r\n"
         "bool Vibrate = false\r\nend 3",
         2500, 0.25f, 1.0f, 0.5f, false},
        {"one unreadable line loses only its key",
         "quillmoor-store 1\nint TotalScore = 2500\nfloat MusicVolume = half\nbool Vibrate = false\nend 3\n",
         2500, 1.0f, 1.0f, 0.5f, false},
        {"a negative balance reads as 0, so the home screen refills it",
         "quillmoor-store 1\nint TotalScore = -50\nend 1\n", 0, 1.0f, 1.0f, 0.5f, true},
        {"a balance of 1 stays 1", "quillmoor-store 1\nint TotalScore = 1\nend 1\n", 1, 1.0f, 1.0f, 0.5f,
         true},
        {"settings beyond their range are held to it",
         "quillmoor-store 1\nfloat MusicVolume = 7.5\nfloat EffectVolume = -2\nfloat ShotCardSpeed = "
         "inf\nend 3\n",
         0, 1.0f, 0.0f, 1.0f, true},
        {"settings that are not numbers read as their defaults",
         "quillmoor-store 1\nfloat MusicVolume = nan\nfloat EffectVolume = 0.5\nfloat ShotCardSpeed = "
         "-nan\nend 3\n",
         0, 1.0f, 0.5f, 0.5f, true},
        {"a setting stored with another type converts, then is held",
         "quillmoor-store 1\ndouble MusicVolume = 3\nint EffectVolume = 0\nend 2\n", 0, 1.0f, 0.0f, 0.5f,
         true},
    };
    for (const EditedFile& edited : files) {
        writeText(file(), edited.text);
        reopen();
        EXPECT_EQ(profile->getGold(StoredKeys::kTotalScoreDefaultHomeInit), edited.gold) << edited.what;
        EXPECT_EQ(profile->getMusicVolume(), edited.music) << edited.what;
        EXPECT_EQ(profile->getEffectVolume(), edited.effect) << edited.what;
        EXPECT_EQ(profile->getShotCardSpeed(), edited.speed) << edited.what;
        EXPECT_EQ(profile->isVibrateEnabled(), edited.vibrate) << edited.what;
    }
}

TEST_F(EditedProfileTest, ANegativeBalanceSettlesFromZero) {
    writeText(file(), "quillmoor-store 1\nint TotalScore = -5000\nend 1\n");
    reopen();
    // Expects 0 + 300. Counting from the stored -5000 would not reach 300, and treating the
    // balance as missing would start from the sign-in default of 5000 and give 5300.
    EXPECT_EQ(profile->addGold(300, StoredKeys::kTotalScoreDefaultSignIn), 300);
}

// A disk that takes no writes until the test frees it.
class FullDisk : public StoreFileWriter {
public:
    bool full = true;
    bool replaceFile(const std::filesystem::path& target, std::string_view text,
                     std::string& error) override {
        // Fails before the real writer is called, so the target keeps its earlier content.
        if (full) {
            error = "No space left on device";
            return false;
        }
        return real.replaceFile(target, text, error);
    }

private:
    AtomicFileWriter real;
};

struct Heard {
    StoreWriteState state;
    std::filesystem::path folder;
    bool operator==(const Heard&) const = default;
};

TEST_F(EditedProfileTest, TheListenerHearsWhenSavingFailsAndWhenItWorksAgainWithTheFolder) {
    // Shared, so the test can still switch the disk between full and free while the store writes
    // through it.
    auto disk = std::make_shared<FullDisk>();
    KeyValueStore failing(file(), disk);
    // Declared outside the service's block because the listener holds it by reference.
    std::vector<Heard> heard;
    {
        ProfileService service(failing);
        service.setSaveStatusListener([&heard](StoreWriteState state, const std::filesystem::path& where) {
            heard.push_back({state, where});
        });
        service.setGold(700);
        service.setMusicVolume(0.5f);
        // The new balance is readable although no write has succeeded.
        EXPECT_EQ(service.getGold(0), 700);
        disk->full = false;
        // No setter runs after the disk is freed, so flush() itself has to write the pending
        // values and bring the Saved report.
        EXPECT_TRUE(service.flush());
    }
    // Two changes met a full disk, yet one Failing is expected: the listener hears a change of
    // state, not each failure.
    EXPECT_EQ(heard,
              (std::vector<Heard>{{StoreWriteState::Failing, folder}, {StoreWriteState::Saved, folder}}));
    // The service is gone: its listener with it.
    disk->full = true;
    failing.setInt("TotalScore", 1);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
