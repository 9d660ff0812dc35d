#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "profile/ProfileService.h"

// A profile service over a store file in a fresh temporary folder; reopen() reads the file again
// as the next launch would.
class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        reopen();
    }
    void TearDown() override {
        profile.reset();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void reopen() {
        profile.reset();
        store.reset();
        store = std::make_unique<KeyValueStore>(file());
        profile = std::make_unique<ProfileService>(*store);
    }
    std::filesystem::path file() const { return folder / "store.txt"; }

    std::filesystem::path folder;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ProfileService> profile;
};
