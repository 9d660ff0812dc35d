#include "engine/store/DataFolder.h"

#include <cstdio>
#include <cstdlib>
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

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::getPath() {
    {
        std::lock_guard lock(overrideMutex());
        if (!overridePath().empty()) return overridePath();
    }
    if (const char* dir = nonEmptyEnv("QUILLMOOR_DATA_DIR")) return std::filesystem::path(dir);
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "quillmoor";
    if (const char* home = nonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "quillmoor";
    return std::filesystem::path("quillmoor-data");
}

void DataFolder::setOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(overrideMutex());
    overridePath() = folder;
}

void DataFolder::clearOverride() {
    std::lock_guard lock(overrideMutex());
    overridePath().clear();
}

std::vector<std::string> DataFolder::applyCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--data-dir";
    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (i > 0 && arg == kOption && i + 1 < argc) {
            setOverride(argv[++i]);
        } else if (i > 0 && arg.size() > kOption.size() + 1 && arg.starts_with(kOption) &&
                   arg[kOption.size()] == '=') {
            setOverride(std::string(arg.substr(kOption.size() + 1)));
        } else {
            rest.emplace_back(arg);
        }
    }
    return rest;
}

bool DataFolder::ensureExists(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "store: cannot create data folder %s: %s\n", folder.c_str(),
                     error ? error.message().c_str() : "not a folder");
        return false;
    }
    return true;
}
