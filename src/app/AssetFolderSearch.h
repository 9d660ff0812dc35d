#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Finds the folder the game loads its pictures and sounds from. Places are tried in this order:
//   1. the folder named on the command line (--assets DIR), else $QUILLMOOR_ASSET_DIR;
//   2. <folder of the program>/../share/quillmoor/assets (an installed program);
//   3. the source tree's assets/ known when the program was built.
// A place counts only when it holds the game's card sheet, so an empty or wrong folder is never
// taken. A folder the user named explicitly that is not an asset folder is an error, not skipped:
// the user meant it.
class AssetFolderSearch {
public:
    // A file every asset folder holds; its presence marks the folder.
    static constexpr const char* kMarkerFile = "images/card.png";

    // Where the search looks.
    struct Places {
        std::string commandLineFolder;     // --assets (empty: not given)
        std::string environmentFolder;     // $QUILLMOOR_ASSET_DIR (empty: not set)
        std::filesystem::path executable;  // the running program's file (empty: unknown)
        std::string buildTimeFolder;       // the source tree's assets/ (empty: none)
    };

    struct Result {
        std::optional<std::filesystem::path> folder;  // the folder found
        // When no folder is found: what went wrong, naming every place tried.
        std::string error;
    };

    static Result find(const Places& places);

    // The places of this process: the given --assets value, the environment, /proc/self/exe and
    // the build-time folder.
    static Places placesOfThisProcess(const std::string& commandLineFolder);

    // True when folder holds the marker file.
    static bool isAssetFolder(const std::filesystem::path& folder);

    // <folder of executable>/../share/quillmoor/assets, normalised.
    static std::filesystem::path installedFolderFor(const std::filesystem::path& executable);
};
