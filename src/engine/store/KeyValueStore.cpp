/*
 * Holds the settings in memory and mirrors them to one text file. Construction reads that file and
 * settles openState, which later decides whether writing is permitted at all. Getters answer from
 * memory alone; a setter changes memory first, then has the whole map encoded and handed to the
 * writer. The dirty flag records that memory is ahead of the file, and writeState remembers the
 * last outcome so that only changes are reported. One mutex guards all of this once the
 * constructor has finished.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/store/AtomicFileWriter.h"
#include "engine/store/DataFolder.h"

namespace {

// Visitor that widens a stored value to double, the common type for conversions between getters.
// Each int32 and float fits in a double exactly, so nothing is lost until the getter narrows the
// result.
struct NumberOf {
    double operator()(bool v) const { return v ? 1.0 : 0.0; }
    double operator()(std::int32_t v) const { return v; }
    double operator()(float v) const { return v; }
    double operator()(double v) const { return v; }
};

// Flushes the folder's own entries, which fsync on a file does not cover: a new or renamed file
// could otherwise lose its name in a power cut. The callers carry on if it fails.
bool syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes text to a new file at path (never over an existing one, never through a link).
bool writeNewFile(const std::filesystem::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    AtomicFileWriter::kFileMode);
    if (fd < 0) return false;
    // A short write counts as failure, and the partial file is removed below, so a copy that
    // exists after success is complete.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even when the write failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// UTC, so names sort by time whatever the local zone. The text has no colons or spaces and takes
// 16 characters for a four-digit year, well inside the buffer.
std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

}  // namespace

// load runs last, when the path and the writer it may need are in place. It takes no lock, because
// no other thread can know the object yet.
KeyValueStore::KeyValueStore(std::filesystem::path file, std::shared_ptr<StoreFileWriter> fileWriter)
    : filePath(std::move(file)),
      writer(fileWriter ? std::move(fileWriter) : std::make_shared<AtomicFileWriter>()) {
    load();
}

KeyValueStore& KeyValueStore::getInstance() {
    // Never destroyed: other singletons may still write during exit.
    static KeyValueStore* instance = new KeyValueStore(DataFolder::getPath() / kFileName);
    return *instance;
}

// Ends in one of the five open states. Values are filled only when the text decodes; on the other
// paths the map stays empty and the getters return their defaults.
void KeyValueStore::load() {
    // A process killed mid-write leaves its temporary file; the real file is intact.
    AtomicFileWriter::removeStaleTemporaries(filePath);
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)) {
        openState = StoreOpenState::Fresh;
        return;
    }
    std::ifstream in(filePath, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it is not taken for a read error and
    // goes on to the decoder.
    if (!in || in.bad()) {
        std::fprintf(stderr, "store: cannot read %s: %s\n", filePath.c_str(), std::strerror(errno));
        openState = StoreOpenState::Unreadable;
        return;
    }
    auto parsed = StoreFileCodec::decode(text.str());
    // Not ok rejects the file as a whole. Single bad lines leave ok true and are listed in
    // problems, handled further down.
    if (!parsed.ok) {
        setAsideDamagedFile(parsed.error);
        return;
    }
    // Both assignments come before the repair step: it rewrites the file from values, and it
    // replaces Loaded with Repaired or Unreadable.
    values = std::move(parsed.values);
    openState = StoreOpenState::Loaded;
    if (!parsed.problems.empty()) keepCopyOfRepairedFile(text.str(), parsed.problems);
}

std::filesystem::path KeyValueStore::freeSetAsidePath() const {
    // Keep every damaged file for a human to look at; never overwrite an earlier one.
    std::filesystem::path base = filePath;
    base += ".damaged-" + timeStamp();
    std::filesystem::path target = base;
    std::error_code error;
    // Checks the link itself, so a dangling link also counts as taken. Two damaged files in the
    // same second get the plain name and then the same name ending in "-1".
    for (int attempt = 1; std::filesystem::exists(std::filesystem::symlink_status(target, error));
         ++attempt) {
        target = base;
        target += "-" + std::to_string(attempt);
    }
    return target;
}

// Moves the file instead of copying it, which leaves the store's name free for the next write. The
// target lies in the same folder, so the rename stays within one directory.
void KeyValueStore::setAsideDamagedFile(const std::string& reason) {
    const std::filesystem::path target = freeSetAsidePath();
    std::error_code error;
    std::filesystem::rename(filePath, target, error);
    if (error) {
        std::fprintf(stderr, "store: %s is damaged (%s) and cannot be moved aside: %s\n", filePath.c_str(),
                     reason.c_str(), error.message().c_str());
        // The damaged file still has the store's name, and this state makes writeFileLocked refuse
        // to replace it.
        openState = StoreOpenState::Unreadable;
        return;
    }
    syncFolder(AtomicFileWriter::folderOf(filePath));
    std::fprintf(stderr, "store: %s is damaged (%s); moved to %s, starting from defaults\n", filePath.c_str(),
                 reason.c_str(), target.c_str());
    setAsidePath = target;
    openState = StoreOpenState::Recovered;
}

// The order protects the lines that could not be read: their only other copy must be on disk
// before the store's file is rewritten without them.
void KeyValueStore::keepCopyOfRepairedFile(const std::string& text,
                                           const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        std::fprintf(stderr, "store: %s, %s; every key read is kept\n", filePath.c_str(), problem.c_str());
    const std::filesystem::path target = freeSetAsidePath();
    if (!writeNewFile(target, text)) {
        // Without a copy the original must stay as it is: no write may replace it.
        std::fprintf(stderr, "store: cannot copy %s aside to %s: %s; it will not be rewritten\n",
                     filePath.c_str(), target.c_str(), std::strerror(errno));
        openState = StoreOpenState::Unreadable;
        return;
    }
    syncFolder(AtomicFileWriter::folderOf(filePath));
    std::fprintf(stderr, "store: the file as it was is copied to %s\n", target.c_str());
    setAsidePath = target;
    openState = StoreOpenState::Repaired;
    // Rewritten at once, so the next start reads a clean file and makes no second copy.
    dirty = true;
    // The state is set directly, not through reportWriteState, as there is no lock to release and
    // no observer during construction. dirty stays true after a failure, so flush tries again.
    if (!writeFileLocked()) writeState = StoreWriteState::Failing;
}

// The caller must hold the mutex for as long as it uses the result, which points into the map and
// not at a copy.
const StoredValue* KeyValueStore::findLocked(std::string_view key) const {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    if (const bool* flag = std::get_if<bool>(value)) return *flag;
    // Zero and negative zero read as false; any other number, NaN included, reads as true.
    return std::visit(NumberOf{}, *value) != 0.0;
}

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    if (const std::int32_t* number = std::get_if<std::int32_t>(value)) return *number;
    double number = std::visit(NumberOf{}, *value);
    // Out-of-range or NaN values cannot convert; the reader's default is the sane answer.
    if (!(number >= -2147483648.0 && number <= 2147483647.0)) return defaultValue;
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(number);
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    if (const float* number = std::get_if<float>(value)) return *number;
    // Large integers may be rounded here: a stored 16777217 reads as 16777216, since a float has
    // 24 significant bits.
    return static_cast<float>(std::visit(NumberOf{}, *value));
}

double KeyValueStore::getDouble(std::string_view key, double defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    // A stored float comes back with its own rounding: 0.1f reads as about 0.100000001, not as
    // 0.1.
    return std::visit(NumberOf{}, *value);
}

// In this and the next three setters the argument's type selects the stored type, so setting a key
// through a different setter also changes its type.
bool KeyValueStore::setBool(std::string_view key, bool value) {
    return store(key, value);
}
bool KeyValueStore::setInt(std::string_view key, std::int32_t value) {
    return store(key, value);
}
bool KeyValueStore::setFloat(std::string_view key, float value) {
    return store(key, value);
}
bool KeyValueStore::setDouble(std::string_view key, double value) {
    return store(key, value);
}

bool KeyValueStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return findLocked(key) != nullptr;
}

// Common path of the setters. A value equal to the old one is written too, as nothing compares
// them.
bool KeyValueStore::store(std::string_view key, StoredValue value) {
    std::unique_lock lock(mutex);
    auto found = values.find(key);
    if (found == values.end())
        values.emplace(std::string(key), value);
    else
        found->second = value;
    dirty = true;
    const bool written = writeFileLocked();
    // This may release the lock, so nothing guarded is touched afterwards and the result comes
    // from the local copy.
    reportWriteState(lock, written);
    return written;
}

bool KeyValueStore::flush() {
    std::unique_lock lock(mutex);
    // With nothing pending the disk is not touched and the observer is not called.
    if (!dirty) return true;
    const bool written = writeFileLocked();
    reportWriteState(lock, written);
    return written;
}

// Needs the mutex held, except during construction. It leaves writeState alone, so each caller
// must record the outcome itself.
bool KeyValueStore::writeFileLocked() {
    if (openState == StoreOpenState::Unreadable) {
        // Replacing a file we could neither read nor set aside would lose it.
        std::fprintf(stderr, "store: not writing %s: the existing file is unreadable\n", filePath.c_str());
        return false;
    }
    std::string error;
    if (!writer->replaceFile(filePath, StoreFileCodec::encode(values), error)) {
        std::fprintf(stderr, "store: %s\n", error.c_str());
        return false;
    }
    // Cleared only after the writer reports success. A failed write leaves it set, and the next
    // attempt encodes the whole map, so earlier unsaved changes go along.
    dirty = false;
    return true;
}

// Enter with the lock held; it comes back released if the state changed and still held if not. For
// writes that fail, fail and then succeed, the observer hears Failing once and Saved once. The
// first successful write of a new store is silent, since the state begins as Saved.
void KeyValueStore::reportWriteState(std::unique_lock<std::mutex>& lock, bool written) {
    const StoreWriteState now = written ? StoreWriteState::Saved : StoreWriteState::Failing;
    if (now == writeState) return;
    writeState = now;
    // A copy, because another thread may replace the member as soon as the lock is gone.
    WriteStateObserver observer = writeStateObserver;
    // Outside the lock: the observer may read the store.
    lock.unlock();
    if (observer) observer(now);
}

// The new observer is not told the current state. A write that failed while the store was opening
// shows only in getWriteState, so ask there after installing one.
void KeyValueStore::setWriteStateObserver(WriteStateObserver observer) {
    std::lock_guard lock(mutex);
    writeStateObserver = std::move(observer);
}

StoreWriteState KeyValueStore::getWriteState() const {
    std::lock_guard lock(mutex);
    return writeState;
}

StoreOpenState KeyValueStore::getOpenState() const {
    std::lock_guard lock(mutex);
    return openState;
}

std::filesystem::path KeyValueStore::getSetAsidePath() const {
    std::lock_guard lock(mutex);
    return setAsidePath;
}
