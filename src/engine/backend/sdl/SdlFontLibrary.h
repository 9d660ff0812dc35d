#pragma once

#include <map>
#include <span>
#include <string>
#include <thread>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// Opens fonts by system font name ("Arial", "Verdana-Bold", "Consolas"), resolved through
// fontconfig to installed font files, and keeps them open per pixel size. Also holds the
// fallback font with Chinese glyphs. A font file is read from memory (mapped once): opening it
// at another size then parses it without a system call per table or glyph. Main thread only;
// needs TTF_Init done.
class SdlFontLibrary {
public:
    SdlFontLibrary();
    ~SdlFontLibrary();
    // Any thread. Starts reading fontconfig's configuration and font caches on a new thread, so
    // that it overlaps other start-up work (the window's opening); the caller joins the thread
    // before making the library. Nothing else may change the environment meanwhile (fontconfig
    // reads it).
    static std::jthread startLoadingConfiguration();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // The font for name at pixelSize (valid until the next call asks for another size of the
    // same file), or the fallback when name resolves to nothing that opens;
    // null when no font at all opens (one "font" log line per name). Owned by the library.
    TTF_Font* getFont(const std::string& name, int pixelSize);
    // The font with Chinese glyphs at pixelSize; null when none is installed (logged once).
    TTF_Font* getFallbackFont(int pixelSize);
    // The game's own cut of its Chinese face (the characters it draws), tried before the
    // installed fallback font; path is a resolved file path, "" for none. Opened when first needed.
    void setBundledFont(const std::string& path);
    // The bundled font at pixelSize; null when none is set or it does not open (logged once).
    TTF_Font* getBundledFont(int pixelSize);

    // Gives back the memory of the font files' pages read so far (they are read again from the
    // system's file cache when a later text needs them). For idle moments.
    void releaseFilePages();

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
    // The font file's bytes, mapped once and shared by every size opened from it; an empty
    // span when it cannot be mapped.
    std::span<const unsigned char> mappedBytesOf(const std::string& path);

    std::map<std::string, FontFile> filesByName;
    FontFile fallback;
    bool fallbackResolved = false;
    FontFile bundled;
    // One open face per file: a pointer handed out stays valid, set to the size last asked for
    // (main thread only, and one text is laid out at one size at a time).
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::string, OpenFont> openFonts;  // key: "path#index"
    std::map<std::string, bool> failedNames;
    std::map<std::string, std::span<const unsigned char>> mappedFiles;
};
