#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the game keeps its persistent files.
//
// Order of precedence: an explicit override (from --data-dir), then the environment variable
// QUILLMOOR_DATA_DIR, then $XDG_DATA_HOME/quillmoor, then $HOME/.local/share/quillmoor.
// All functions may be called from any thread; the override is meant to be set once at start-up.
class DataFolder {
public:
    // Path of the data folder (not created). Never empty: falls back to "./quillmoor-data" when
    // neither XDG_DATA_HOME nor HOME is set.
    static std::filesystem::path getPath();

    // Sets the folder that getPath() answers, ahead of every environment variable.
    static void setOverride(const std::filesystem::path& folder);
    // Forgets the override set with setOverride.
    static void clearOverride();

    // Reads "--data-dir DIR" or "--data-dir=DIR" from the command line and, when present,
    // installs it with setOverride. Returns the arguments that remain, program name first.
    // A trailing "--data-dir" without a value is left in the remaining arguments.
    static std::vector<std::string> applyCommandLine(int argc, const char* const* argv);

    // Permissions of every folder ensureExists makes, whatever the umask.
    static constexpr unsigned kFolderMode = 0700;

    // Creates the folder and its missing parents (kFolderMode; folders that exist are left as
    // they are); returns false (and logs one line) on failure.
    static bool ensureExists(const std::filesystem::path& folder);
};
