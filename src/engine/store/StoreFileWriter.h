#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Puts the store's text on disk. The store hands every write to one writer; the default one is
// AtomicFileWriter, tests inject one that fails (a full disk) to see what the store does then.
class StoreFileWriter {
public:
    virtual ~StoreFileWriter() = default;

    // Replaces file with text so that a reader sees the old or the new file, never a mix. False,
    // with what went wrong in error (one line, naming the path), when file still holds its old text.
    // Called with the store's lock held, from whichever thread writes.
    virtual bool replaceFile(const std::filesystem::path& file, std::string_view text,
                             std::string& error) = 0;
};
