#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/store/DataFolder.h"

namespace {

constexpr const char* kTemporaryMark = ".tmp-";

struct NumberOf {
    double operator()(bool v) const { return v ? 1.0 : 0.0; }
    double operator()(std::int32_t v) const { return v; }
    double operator()(float v) const { return v; }
    double operator()(double v) const { return v; }
};

bool writeAll(int fd, const std::string& data) {
    const char* cursor = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : filePath(std::move(file)) {
    load();
}

KeyValueStore& KeyValueStore::getInstance() {
    // Never destroyed: other singletons may still write during exit.
    static KeyValueStore* instance = new KeyValueStore(DataFolder::getPath() / kFileName);
    return *instance;
}

void KeyValueStore::load() {
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)) {
        openState = StoreOpenState::Fresh;
        return;
    }
    removeStaleTemporaries();
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "store: cannot read %s: %s\n", filePath.c_str(), std::strerror(errno));
        openState = StoreOpenState::Unreadable;
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = StoreFileCodec::decode(text.str());
    if (!parsed.ok) {
        setAsideDamagedFile(parsed.error);
        return;
    }
    values = std::move(parsed.values);
    openState = StoreOpenState::Loaded;
}

void KeyValueStore::setAsideDamagedFile(const std::string& reason) {
    // Keep the damaged file for a human to look at; never overwrite an earlier one.
    std::filesystem::path base = filePath;
    base += ".damaged-" + timeStamp();
    std::filesystem::path target = base;
    for (int attempt = 1; std::filesystem::exists(target); ++attempt) {
        target = base;
        target += "-" + std::to_string(attempt);
    }
    std::error_code error;
    std::filesystem::rename(filePath, target, error);
    if (error) {
        std::fprintf(stderr, "store: %s is damaged (%s) and cannot be moved aside: %s\n", filePath.c_str(),
                     reason.c_str(), error.message().c_str());
        openState = StoreOpenState::Unreadable;
        return;
    }
    syncFolder(filePath.parent_path().empty() ? "." : filePath.parent_path());
    std::fprintf(stderr, "store: %s is damaged (%s); moved to %s, starting from defaults\n", filePath.c_str(),
                 reason.c_str(), target.c_str());
    setAsidePath = target;
    openState = StoreOpenState::Recovered;
}

void KeyValueStore::removeStaleTemporaries() const {
    // A process killed mid-write leaves its temporary file; the real file is intact.
    std::error_code error;
    auto folder = filePath.parent_path().empty() ? std::filesystem::path(".") : filePath.parent_path();
    std::string prefix = filePath.filename().string() + kTemporaryMark;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

const StoredValue* KeyValueStore::findLocked(std::string_view key) const {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    if (const bool* flag = std::get_if<bool>(value)) return *flag;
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
    return static_cast<std::int32_t>(number);
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    if (const float* number = std::get_if<float>(value)) return *number;
    return static_cast<float>(std::visit(NumberOf{}, *value));
}

double KeyValueStore::getDouble(std::string_view key, double defaultValue) const {
    std::lock_guard lock(mutex);
    const StoredValue* value = findLocked(key);
    if (value == nullptr) return defaultValue;
    return std::visit(NumberOf{}, *value);
}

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

bool KeyValueStore::store(std::string_view key, StoredValue value) {
    std::lock_guard lock(mutex);
    auto found = values.find(key);
    if (found == values.end())
        values.emplace(std::string(key), value);
    else
        found->second = value;
    dirty = true;
    return writeFileLocked();
}

bool KeyValueStore::flush() {
    std::lock_guard lock(mutex);
    if (!dirty) return true;
    return writeFileLocked();
}

bool KeyValueStore::writeFileLocked() {
    if (openState == StoreOpenState::Unreadable) {
        // Replacing a file we could neither read nor move aside would lose it.
        std::fprintf(stderr, "store: not writing %s: the existing file is unreadable\n", filePath.c_str());
        return false;
    }
    auto folder = filePath.parent_path().empty() ? std::filesystem::path(".") : filePath.parent_path();
    if (!DataFolder::ensureExists(folder)) return false;
    std::string text = StoreFileCodec::encode(values);
    std::filesystem::path temporary = filePath;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid());

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "store: cannot write %s: %s\n", temporary.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), filePath.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "store: cannot write %s: %s\n", filePath.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    syncFolder(folder);
    dirty = false;
    return true;
}

StoreOpenState KeyValueStore::getOpenState() const {
    std::lock_guard lock(mutex);
    return openState;
}

std::filesystem::path KeyValueStore::getSetAsidePath() const {
    std::lock_guard lock(mutex);
    return setAsidePath;
}
