/*
 * Runs one table of stored values through the same checks: the default on a fresh file, the write
 * under its own key, and the reading after a reopen. Each table entry pairs a setter with its
 * getter, so the tests loop over the table without naming single settings. A last test looks at
 * the computer level, whose stored number has to be turned back into a level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ProfileFileTest.h"

namespace {

// One stored value: its key as saved profiles name it, how the service writes it, and how it
// reads back, as a number (a bool reads 0 or 1).
struct StoredValueCase {
    // Spelled out here instead of taken from the shared constants, so changing a key that saved
    // files already use makes the tests fail.
    const char* key;
    std::function<void(ProfileService&)> write;
    std::function<double(const ProfileService&)> read;
    // Differs from the missing value in each entry; otherwise a setter that did nothing would
    // pass.
    double written;
    // What the getter gives with no key stored. For the gold it is the -1 its reader passes in.
    double missing;
};

// Built once and kept, so the reference stays valid and an entry's key pointer is the same on each
// call. The single-key check relies on that, as it compares keys by pointer. The fractions, such
// as 0.125, are exact in binary, so float results can be compared with doubles by equality.
const std::vector<StoredValueCase>& storedValues() {
    static const std::vector<StoredValueCase> cases = {
        {"TotalScore", [](ProfileService& p) { p.setGold(4321); },
         [](const ProfileService& p) { return p.getGold(-1); }, 4321, -1},
        {"MusicVolume", [](ProfileService& p) { p.setMusicVolume(0.25f); },
         [](const ProfileService& p) { return p.getMusicVolume(); }, 0.25, 1.0},
        {"EffectVolume", [](ProfileService& p) { p.setEffectVolume(0.75f); },
         [](const ProfileService& p) { return p.getEffectVolume(); }, 0.75, 1.0},
        {"ShotCardSpeed", [](ProfileService& p) { p.setShotCardSpeed(0.125f); },
         [](const ProfileService& p) { return p.getShotCardSpeed(); }, 0.125, 0.5},
        {"Vibrate", [](ProfileService& p) { p.setVibrateEnabled(false); },
         [](const ProfileService& p) { return p.isVibrateEnabled(); }, 0, 1},
        {"SignTime", [](ProfileService& p) { p.setSignTime(1773140400.0); },
         [](const ProfileService& p) { return p.getSignTime(); }, 1773140400.0, 0.0},
        {"SignCount", [](ProfileService& p) { p.setSignCount(6); },
         [](const ProfileService& p) { return p.getSignCount(); }, 6, 0},
        {"isUserAgreed", [](ProfileService& p) { p.setUserAgreed(); },
         [](const ProfileService& p) { return p.isUserAgreed(); }, 1, 0},
        {"win_game_num", [](ProfileService& p) { p.setWinGameNum(7); },
         [](const ProfileService& p) { return p.getWinGameNum(); }, 7, 0},
        {"ComputerLevel", [](ProfileService& p) { p.setComputerLevel(PlayerLevel::Expert); },
         [](const ProfileService& p) { return p.getComputerLevel() == PlayerLevel::Expert ? 1 : 0; }, 1, 0},
    };
    return cases;
}

class StoredProfileTest : public ProfileFileTest {};

TEST_F(StoredProfileTest, AFreshFileReadsEveryDefault) {
    for (const StoredValueCase& value : storedValues()) {
        EXPECT_EQ(value.read(*profile), value.missing) << value.key;
        // Checked after the read, so a getter that saved its default would be caught.
        EXPECT_FALSE(store->hasKey(value.key)) << value.key;
    }
}

TEST_F(StoredProfileTest, EachValueIsWrittenUnderItsOwnKeyAndSurvivesReopening) {
    for (const StoredValueCase& value : storedValues()) {
        SCOPED_TRACE(value.key);
        // Starts each value from no file at all. Keys left by earlier entries would otherwise fail
        // the check that only this one is present.
        std::filesystem::remove(file());
        reopen();
        value.write(*profile);
        EXPECT_EQ(value.read(*profile), value.written);
        // Only its own key: no two values share one.
        for (const StoredValueCase& other : storedValues())
            EXPECT_EQ(store->hasKey(other.key), other.key == value.key) << other.key;
        // The read above may be answered from memory; after this one the value has to come from
        // the file.
        reopen();
        EXPECT_EQ(value.read(*profile), value.written) << "after reopening the file";
    }
}

TEST_F(StoredProfileTest, ValuesWrittenTogetherAllComeBack) {
    // All values share one file here, so a write that dropped or replaced an earlier one would
    // show after the reopen.
    for (const StoredValueCase& value : storedValues()) value.write(*profile);
    reopen();
    for (const StoredValueCase& value : storedValues())
        EXPECT_EQ(value.read(*profile), value.written) << value.key;
}

TEST_F(StoredProfileTest, TheComputerLevelIsStoredAsItsNumberAndAnUnknownNumberPlaysClassic) {
    profile->setComputerLevel(PlayerLevel::Expert);
    EXPECT_EQ(store->getInt("ComputerLevel", -1), 1);
    profile->setComputerLevel(PlayerLevel::Classic);
    EXPECT_EQ(store->getInt("ComputerLevel", -1), 0);
    // A hand-edited file may hold anything; only the expert's own number makes experts.
    for (int stored : {2, -1, 100, 2147483647}) {
        // Goes through the store because the service's setter takes a PlayerLevel, not a plain
        // number.
        store->setInt("ComputerLevel", stored);
        EXPECT_EQ(profile->getComputerLevel(), PlayerLevel::Classic) << stored;
    }
}

}  // namespace
