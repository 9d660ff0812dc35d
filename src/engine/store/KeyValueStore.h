#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreFileCodec.h"

class StoreFileWriter;

// How the store found its file when it opened.
enum class StoreOpenState {
    Fresh,      // no file yet: every key reads as its default
    Loaded,     // the file was read
    Repaired,   // some lines could not be read: their keys read as defaults, the others were kept;
                // the file as it was is copied aside and the store's file rewritten without them
    Recovered,  // the file was not a store file, moved aside, and the store started from defaults
    Unreadable  // the file exists but could not be read or set aside; no write replaces it
};

// Whether the store's file holds what the store holds in memory.
enum class StoreWriteState {
    Saved,   // the last write (if any) reached the disk
    Failing  // the last write failed: the values are kept in memory and written at the next change
};

// Key-value store of bool, int, float and double in one human-readable file.
//
// Every set writes the whole file at once through its writer (AtomicFileWriter: a temporary file
// beside it, fsync, rename over the old one, fsync of the folder). A crash or a power cut leaves
// the old or the new file, never a torn one. A write that fails keeps every value in memory and
// the next set or flush() writes them all; the write-state observer hears when saving starts
// failing and when it works again. Safe to call from any thread (one mutex); the game calls it from the main
// thread. A key read with a type other than the one it was stored with converts between the numeric types; a
// bool read from a number is "not zero"; a number read from a bool is 0 or 1.
class KeyValueStore {
public:
    // Opens (or prepares to create) the store at file; the folder is created on first write.
    // Temporary files a killed writer left beside it are removed. writer puts the text on disk
    // (null: an AtomicFileWriter).
    explicit KeyValueStore(std::filesystem::path file, std::shared_ptr<StoreFileWriter> writer = nullptr);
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

    // Called with the new state each time writes start failing or work again (not on every
    // write), on the thread that wrote, outside the store's lock. One observer; empty removes it.
    using WriteStateObserver = std::function<void(StoreWriteState)>;
    void setWriteStateObserver(WriteStateObserver observer);
    StoreWriteState getWriteState() const;

    StoreOpenState getOpenState() const;
    // Where a damaged file was moved or copied; empty unless getOpenState() is Recovered or Repaired.
    std::filesystem::path getSetAsidePath() const;
    // The store's file (it may not exist yet).
    const std::filesystem::path& getFilePath() const { return filePath; }

private:
    void load();
    std::filesystem::path freeSetAsidePath() const;
    void setAsideDamagedFile(const std::string& reason);
    void keepCopyOfRepairedFile(const std::string& text, const std::vector<std::string>& problems);
    bool store(std::string_view key, StoredValue value);
    bool writeFileLocked();
    void reportWriteState(std::unique_lock<std::mutex>& lock, bool written);
    const StoredValue* findLocked(std::string_view key) const;

    const std::filesystem::path filePath;
    const std::shared_ptr<StoreFileWriter> writer;
    mutable std::mutex mutex;
    StoreWriteState writeState = StoreWriteState::Saved;
    WriteStateObserver writeStateObserver;
    StoredValues values;
    bool dirty = false;
    StoreOpenState openState = StoreOpenState::Fresh;
    std::filesystem::path setAsidePath;
};
