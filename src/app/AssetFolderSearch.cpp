/*
 * Chooses one asset folder from the possible places, or builds the message that tells the user why
 * none fits. placesOfThisProcess() gathers the raw places and find() tests them in order, so the
 * search itself reads no environment variable and also works on places made up by a caller. The
 * filesystem calls take an error code, so a place that cannot be examined counts as unsuitable
 * instead of throwing.
 */
#include "app/AssetFolderSearch.h"

#include <cstdlib>
#include <system_error>

#ifndef QUILLMOOR_BUILD_ASSET_DIR
#define QUILLMOOR_BUILD_ASSET_DIR ""
#endif

namespace {

std::filesystem::path absoluteOf(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute.lexically_normal();
}

}  // namespace

bool AssetFolderSearch::isAssetFolder(const std::filesystem::path& folder) {
    // Without this check an empty path would become the bare marker path, looked up in the current
    // directory.
    if (folder.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kMarkerFile, error);
}

std::filesystem::path AssetFolderSearch::installedFolderFor(const std::filesystem::path& executable) {
    if (executable.empty()) return {};
    // Purely textual, so nothing has to exist yet: /usr/bin/quillmoor gives
    // /usr/share/quillmoor/assets.
    return (executable.parent_path() / ".." / "share" / "quillmoor" / "assets").lexically_normal();
}

AssetFolderSearch::Result AssetFolderSearch::find(const Places& places) {
    Result result;
    // 1. A folder the user named wins, and must be right.
    const bool fromCommandLine = !places.commandLineFolder.empty();
    const std::string& named = fromCommandLine ? places.commandLineFolder : places.environmentFolder;
    // Either outcome returns here; the places below are tried only when the user named none.
    if (!named.empty()) {
        if (isAssetFolder(named)) {
            result.folder = absoluteOf(named);
        } else {
            result.error = std::string(fromCommandLine ? "--assets" : "QUILLMOOR_ASSET_DIR") + " names '" +
                           named + "', which holds no " + kMarkerFile + ": not an asset folder";
        }
        return result;
    }
    // 2. Beside an installed program, then 3. the source tree.
    std::vector<std::filesystem::path> tried;
    for (const std::filesystem::path& candidate :
         {installedFolderFor(places.executable), std::filesystem::path(places.buildTimeFolder)}) {
        // An unknown executable gives an empty path; skipping it keeps it out of the places the
        // message lists.
        if (candidate.empty()) continue;
        if (isAssetFolder(candidate)) {
            result.folder = absoluteOf(candidate);
            return result;
        }
        tried.push_back(candidate);
    }
    result.error = "no asset folder found (looked in";
    for (std::size_t i = 0; i < tried.size(); ++i)
        result.error += (i == 0 ? " '" : ", '") + tried[i].string() + "'";
    if (tried.empty()) result.error += " no place";
    result.error += "); name one with --assets DIR or QUILLMOOR_ASSET_DIR";
    return result;
}

AssetFolderSearch::Places AssetFolderSearch::placesOfThisProcess(const std::string& commandLineFolder) {
    Places places;
    places.commandLineFolder = commandLineFolder;
    // getenv gives null for an unset variable, which must not be assigned to a string.
    if (const char* environment = std::getenv("QUILLMOOR_ASSET_DIR")) places.environmentFolder = environment;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) places.executable = executable;
    places.buildTimeFolder = QUILLMOOR_BUILD_ASSET_DIR;
    return places;
}
