#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/store/StoreFileCodec.h"

// How the store found its file when it opened.
enum class StoreOpenState {
    Fresh,      // no file yet: every key reads as its default
    Loaded,     // the file was read
    Recovered,  // the file was damaged, moved aside, and the store started from defaults
    Unreadable  // the file exists but could not be read or moved; defaults, writes still tried
};

// Key-value store of bool, int, float and double in one human-readable file.
//
// Every set writes the whole file at once: a temporary file beside it, fsync, rename over the
// old one, fsync of the folder. A crash or a power cut leaves the old or the new file, never a
// torn one. Safe to call from any thread (one mutex); the game calls it from the main thread.
// A key read with a type other than the one it was stored with converts between the numeric
// types; a bool read from a number is "not zero"; a number read from a bool is 0 or 1.
class KeyValueStore {
public:
    // Opens (or prepares to create) the store at file; the folder is created on first write.
    explicit KeyValueStore(std::filesystem::path file);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store: "store.txt" in DataFolder::getPath(), opened on first use.
    static KeyValueStore& getInstance();
    // Name of the store's file inside the data folder.
    static constexpr const char* kFileName = "store.txt";

    bool getBool(std::string_view key, bool defaultValue) const;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    double getDouble(std::string_view key, double defaultValue) const;

    // Each stores the value and writes the file; returns false (value kept in memory, one log
    // line) when the file could not be written. flush() tries again.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setDouble(std::string_view key, double value);

    // True when the key was ever set.
    bool hasKey(std::string_view key) const;

    // Writes the file when a previous write failed; true when the file holds every value.
    bool flush();

    StoreOpenState getOpenState() const;
    // Where a damaged file was moved; empty unless getOpenState() is Recovered.
    std::filesystem::path getSetAsidePath() const;
    // The store's file (it may not exist yet).
    const std::filesystem::path& getFilePath() const { return filePath; }

private:
    void load();
    void setAsideDamagedFile(const std::string& reason);
    void removeStaleTemporaries() const;
    bool store(std::string_view key, StoredValue value);
    bool writeFileLocked();
    const StoredValue* findLocked(std::string_view key) const;

    const std::filesystem::path filePath;
    mutable std::mutex mutex;
    StoredValues values;
    bool dirty = false;
    StoreOpenState openState = StoreOpenState::Fresh;
    std::filesystem::path setAsidePath;
};
