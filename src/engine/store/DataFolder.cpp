/*
 * Finds the folder for the game's files and creates it on request. The command line feeds an
 * override held behind a mutex, and getPath looks at that before the environment. Nothing is
 * cached, so a changed override or variable shows in the next getPath call; applyCommandLine has
 * to run before whoever asks for the path and keeps it.
 */
#include "engine/store/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>

namespace {

std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& overridePath() {
    static std::filesystem::path path;
    return path;
}

// A variable set to an empty string counts as unset, so the search goes on to the next source
// instead of giving a path relative to nothing.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::getPath() {
    {
        // The block ends the lock before the environment is read; the path is returned as a copy
        // made under it.
        std::lock_guard lock(overrideMutex());
        if (!overridePath().empty()) return overridePath();
    }
    if (const char* dir = nonEmptyEnv("QUILLMOOR_DATA_DIR")) return std::filesystem::path(dir);
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "quillmoor";
    if (const char* home = nonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "quillmoor";
    return std::filesystem::path("quillmoor-data");
}

// An empty folder has the same effect as clearOverride, because getPath takes an empty path to
// mean no override.
void DataFolder::setOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(overrideMutex());
    overridePath() = folder;
}

void DataFolder::clearOverride() {
    std::lock_guard lock(overrideMutex());
    overridePath().clear();
}

// Later options win over earlier ones, and argv[0] is kept even if it looks like the option. A
// null entry is kept as an empty string.
std::vector<std::string> DataFolder::applyCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--data-dir";
    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (i > 0 && arg == kOption && i + 1 < argc) {
            // The increment consumes the value too, so neither word reaches the remaining
            // arguments.
            setOverride(argv[++i]);
        } else if (i > 0 && arg.size() > kOption.size() + 1 && arg.starts_with(kOption) &&
                   arg[kOption.size()] == '=') {
            // The option name is 10 characters, so "--data-dir=/x" yields "/x" from position 11. A
            // bare "--data-dir=" fails the length test and stays among the remaining arguments.
            setOverride(std::string(arg.substr(kOption.size() + 1)));
        } else {
            rest.emplace_back(arg);
        }
    }
    return rest;
}

bool DataFolder::ensureExists(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::path target = folder.lexically_normal();
    // A path written as "a/b/" has no file name after normalising; its parent "a/b" is the same
    // folder without the slash.
    if (!target.has_filename()) target = target.parent_path();
    // The missing folders, innermost first; each is made private to the player (0700) whatever
    // the umask. A folder that already exists keeps the permissions its owner gave it.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path step = target; !step.empty(); step = step.parent_path()) {
        // symlink_status looks at the link itself, so a dangling link ends the walk as something
        // that exists.
        if (std::filesystem::exists(std::filesystem::symlink_status(step, error))) break;
        missing.push_back(step);
        // The root is its own parent; without this the loop would not end.
        if (step == step.parent_path()) break;
    }
    // Outermost first, since mkdir makes one level only: for a missing a/b/c the order is a, a/b,
    // a/b/c.
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (::mkdir(step->c_str(), kFolderMode) == 0) {
            ::chmod(step->c_str(), kFolderMode);
        } else if (errno != EEXIST) {
            std::fprintf(stderr, "store: cannot create data folder %s: %s\n", folder.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    // EEXIST was let through above because another process may have made the folder meanwhile, but
    // the name may also belong to a plain file.
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "store: cannot create data folder %s: not a folder\n", folder.c_str());
        return false;
    }
    return true;
}
