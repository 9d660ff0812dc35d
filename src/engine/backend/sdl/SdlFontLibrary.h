#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// Opens fonts by system font name ("Arial", "Verdana-Bold", "Consolas"), resolved through
// fontconfig to installed font files, and keeps them open per pixel size. Also holds the
// fallback font with Chinese glyphs. Main thread only; needs TTF_Init done.
class SdlFontLibrary {
public:
    SdlFontLibrary();
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // The font for name at pixelSize, or the fallback when name resolves to nothing that opens;
    // null when no font at all opens (one "font" log line per name). Owned by the library.
    TTF_Font* getFont(const std::string& name, int pixelSize);
    // The font with Chinese glyphs at pixelSize; null when none is installed (logged once).
    TTF_Font* getFallbackFont(int pixelSize);

    // Installed font file (and face index) that name resolves to; first empty when none.
    std::pair<std::string, int> resolveFile(const std::string& name);

private:
    struct FontFile {
        std::string path;
        int index = 0;
    };
    const FontFile& fileFor(const std::string& name);
    const FontFile& fallbackFile();
    TTF_Font* openCached(const FontFile& file, int pixelSize);

    std::map<std::string, FontFile> filesByName;
    FontFile fallback;
    bool fallbackResolved = false;
    std::map<std::pair<std::string, int>, TTF_Font*> openFonts;  // key: "path#index", size
    std::map<std::string, bool> failedNames;
};
