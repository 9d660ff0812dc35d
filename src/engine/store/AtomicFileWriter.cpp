#include "engine/store/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "engine/store/DataFolder.h"

namespace {

// Tries before giving up on finding a free temporary name (each clash is a 1 in 2^48 chance
// unless someone plants names on purpose).
constexpr int kNameAttempts = 16;

bool writeAll(int fd, std::string_view data) {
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

// Twelve letters from the kernel's random source: the name is not the process id or the time,
// so another user cannot prepare it in advance. (Not a game choice: GameRandom is not involved.)
// Should the source fail, the clock and a count still make the names differ; the exclusive
// create keeps even a guessed name harmless.
std::string randomSuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz012345";
    static std::atomic<unsigned> calls{0};
    unsigned char bytes[12] = {};
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled < sizeof bytes) {
        auto mixed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     (static_cast<std::uint64_t>(::getpid()) << 40) ^
                     (calls.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(byte ^ mixed);
            mixed = (mixed >> 5) | (mixed << 59);
        }
    }
    std::string suffix;
    for (unsigned char byte : bytes) suffix.push_back(kLetters[byte & 31u]);
    return suffix;
}

std::string describe(const char* what, const std::filesystem::path& path, int errorNumber) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errorNumber);
}

// Opens a temporary file that did not exist before this call; -1 with errno when none could be made.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = file;
        temporary += std::string(AtomicFileWriter::kTemporaryMark) + randomSuffix();
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        AtomicFileWriter::kFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::filesystem::path AtomicFileWriter::folderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

bool AtomicFileWriter::replaceFile(const std::filesystem::path& file, std::string_view text,
                                   std::string& error) {
    const std::filesystem::path folder = folderOf(file);
    if (!DataFolder::ensureExists(folder)) {
        error = "cannot create the folder " + folder.string();
        return false;
    }
    std::filesystem::path temporary;
    int fd = createTemporary(file, temporary);
    if (fd < 0) {
        error = describe("cannot create a temporary file beside", file, errno);
        return false;
    }
    // The umask may have taken bits away (or a strict one the owner's write bit): set them exactly.
    bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = describe("cannot write", file, savedErrno);
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    syncFolder(folder);
    return true;
}

int AtomicFileWriter::removeStaleTemporaries(const std::filesystem::path& file) {
    std::error_code error;
    const std::string prefix = file.filename().string() + kTemporaryMark;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(file), error)) {
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        // A link is removed itself; what it points at is never touched.
        std::error_code ignored;
        if (std::filesystem::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}
