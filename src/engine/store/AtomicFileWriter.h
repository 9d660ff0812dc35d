#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/StoreFileWriter.h"

// The store's writer on a real disk: the text goes to a new temporary file beside the target,
// made for this write alone (exclusive create, never through a link, a name nobody can guess,
// mode 0600), then fsync, rename over the target and fsync of the folder. A crash or a power cut
// leaves the old or the new file; a link planted in the folder is never followed. The folder is
// created (0700) when missing. Any thread; it keeps no state.
class AtomicFileWriter : public StoreFileWriter {
public:
    // Marks the temporary files of a target: "<target name>.tmp-" and a random suffix.
    static constexpr const char* kTemporaryMark = ".tmp-";
    // Permissions of the file written, whatever the umask.
    static constexpr unsigned kFileMode = 0600;

    bool replaceFile(const std::filesystem::path& file, std::string_view text, std::string& error) override;

    // Removes the temporary files a killed writer of file left beside it (the target itself is
    // intact). Returns how many were removed; a folder that cannot be read removes none.
    static int removeStaleTemporaries(const std::filesystem::path& file);

    // The folder holding file ("." for a bare name).
    static std::filesystem::path folderOf(const std::filesystem::path& file);
};
