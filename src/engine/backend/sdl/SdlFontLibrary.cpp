/*
 * Turns a font name into an open SDL_ttf face in three cached steps: name to file through
 * fontconfig, file to mapped bytes, bytes to a face that is resized on request. Failures are
 * cached as well, as an empty path, an empty span or a null face, so a bad font is neither looked
 * up nor opened again. Requests by name end at the fallback face when their own does not open. The
 * open faces read from the mapped bytes, so a mapping has to outlive the faces made from it.
 */
#include "engine/backend/sdl/SdlFontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/EngineLog.h"

namespace {

struct FontQuery {
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    bool monospace = false;
};

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "Verdana-Bold" is family "Verdana" with a bold weight; a suffix that names no style stays
// part of the family ("Noto-Sans").
FontQuery parseFontName(const std::string& name) {
    FontQuery query;
    query.family = name;
    auto dash = name.rfind('-');
    // A dash in first place leaves no family before it, so such a name is kept whole.
    if (dash != std::string::npos && dash > 0) {
        std::string style = lowered(name.substr(dash + 1));
        bool known = true;
        if (style == "bold")
            query.weight = FC_WEIGHT_BOLD;
        else if (style == "italic" || style == "oblique")
            query.slant = FC_SLANT_ITALIC;
        else if (style == "bolditalic" || style == "boldoblique") {
            query.weight = FC_WEIGHT_BOLD;
            query.slant = FC_SLANT_ITALIC;
        } else if (style != "regular")
            known = false;
        // "Verdana-BoldItalic" becomes family "Verdana" with both bold and italic set, and
        // "Arial-Regular" becomes "Arial" with the defaults.
        if (known) query.family = name.substr(0, dash);
    }
    std::string family = lowered(query.family);
    // Searched in a lowered copy, so "Consolas" matches "consol" while query.family keeps its own
    // spelling for fontconfig.
    query.monospace = family.find("mono") != std::string::npos ||
                      family.find("consol") != std::string::npos ||
                      family.find("courier") != std::string::npos;
    return query;
}

// Takes over pattern and destroys it on every path, so callers must not use it afterwards.
// FcFontMatch gives the nearest installed font rather than an exact one, so a true result does not
// mean that the requested family exists.
bool matchFont(FcPattern* pattern, std::string& path, int& index) {
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            // The string belongs to match, so it is copied before match is destroyed.
            path = reinterpret_cast<const char*>(file);
            int faceIndex = 0;
            index = FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) == FcResultMatch ? faceIndex : 0;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

SdlFontLibrary::SdlFontLibrary() {
    FcInit();  // at once when startLoadingConfiguration's thread has done it
}

std::jthread SdlFontLibrary::startLoadingConfiguration() {
    return std::jthread([] { FcInit(); });
}

SdlFontLibrary::~SdlFontLibrary() {
    // Faces are closed before the files are unmapped, since closing a face may still touch the
    // bytes it was opened from.
    for (auto& [key, open] : openFonts)
        if (open.font != nullptr) TTF_CloseFont(open.font);
    for (auto& [path, bytes] : mappedFiles)
        if (!bytes.empty()) munmap(const_cast<unsigned char*>(bytes.data()), bytes.size());
}

void SdlFontLibrary::releaseFilePages() {
    // The mappings are read-only, so dropping their pages loses nothing and the addresses held by
    // open faces stay valid.
    for (auto& [path, bytes] : mappedFiles)
        if (!bytes.empty()) madvise(const_cast<unsigned char*>(bytes.data()), bytes.size(), MADV_DONTNEED);
}

std::span<const unsigned char> SdlFontLibrary::mappedBytesOf(const std::string& path) {
    auto found = mappedFiles.find(path);
    if (found != mappedFiles.end()) return found->second;
    std::span<const unsigned char> bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // An empty file cannot be mapped, and SDL_RWFromConstMem takes the size as an int, hence the
    // upper limit.
    if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT_MAX) {
        void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED)
            bytes = {static_cast<const unsigned char*>(data), static_cast<std::size_t>(info.st_size)};
    }
    // The mapping stays in place after its descriptor is closed.
    if (fd >= 0) close(fd);
    // An empty span is stored too, so a file that failed to map is not tried again.
    mappedFiles.emplace(path, bytes);
    return bytes;
}

const SdlFontLibrary::FontFile& SdlFontLibrary::fileFor(const std::string& name) {
    auto found = filesByName.find(name);
    if (found != filesByName.end()) return found->second;
    FontQuery query = parseFontName(name);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
    // A generic family after the named one picks a like face when the named one is missing.
    if (query.monospace)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddInteger(pattern, FC_WEIGHT, query.weight);
    FcPatternAddInteger(pattern, FC_SLANT, query.slant);
    FontFile file;
    // An empty path marks a name without a file; openCached returns null for it.
    if (!matchFont(pattern, file.path, file.index)) file.path.clear();
    // References to std::map entries survive later insertions, so the returned one stays usable
    // while other names are added.
    return filesByName.emplace(name, file).first->second;
}

const SdlFontLibrary::FontFile& SdlFontLibrary::fallbackFile() {
    if (fallbackResolved) return fallback;
    fallbackResolved = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
    // The pattern keeps its own copy of the language set, so this one can be destroyed right away.
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    if (!matchFont(pattern, fallback.path, fallback.index)) fallback.path.clear();
    return fallback;
}

std::pair<std::string, int> SdlFontLibrary::resolveFile(const std::string& name) {
    const FontFile& file = fileFor(name);
    return {file.path, file.index};
}

TTF_Font* SdlFontLibrary::openCached(const FontFile& file, int pixelSize) {
    if (file.path.empty()) return nullptr;
    // Names that resolve to the same file and face index share one entry. Asking for 16 and then
    // 24 pixels returns the same pointer, now set to 24.
    const std::string key = file.path + "#" + std::to_string(file.index);
    auto found = openFonts.find(key);
    if (found != openFonts.end()) {
        OpenFont& open = found->second;
        // Parsing a large face again for every size costs far more than resizing it.
        if (open.font != nullptr && open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0)
            open.pixelSize = pixelSize;
        return open.font;
    }
    const std::span<const unsigned char> bytes = mappedBytesOf(file.path);
    // The 1 passed to TTF_OpenFontIndexRW hands source over to SDL_ttf, which closes it even when
    // opening fails; the mapped bytes remain the library's.
    SDL_RWops* source =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Read through the file itself when it cannot be mapped.
    TTF_Font* font = source != nullptr ? TTF_OpenFontIndexRW(source, 1, pixelSize, file.index)
                                       : TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (font == nullptr) EngineLog::warn("font", "cannot open " + file.path + ": " + TTF_GetError());
    openFonts.emplace(key, OpenFont{font, pixelSize});
    return font;
}

TTF_Font* SdlFontLibrary::getFallbackFont(int pixelSize) {
    TTF_Font* font = openCached(fallbackFile(), std::max(1, pixelSize));
    if (font == nullptr && !failedNames.count("")) {
        failedNames[""] = true;
        EngineLog::warn("font", "no font with Chinese glyphs is installed");
    }
    return font;
}

void SdlFontLibrary::setBundledFont(const std::string& path) {
    bundled = FontFile{path, 0};
}

TTF_Font* SdlFontLibrary::getBundledFont(int pixelSize) {
    if (bundled.path.empty()) return nullptr;
    TTF_Font* font = openCached(bundled, std::max(1, pixelSize));
    // With the path cleared, later calls return null at once until setBundledFont gives a new one.
    if (font == nullptr) bundled.path.clear();  // openCached logged it; the installed font serves
    return font;
}

TTF_Font* SdlFontLibrary::getFont(const std::string& name, int pixelSize) {
    // A size of 0 or below becomes 1.
    pixelSize = std::max(1, pixelSize);
    TTF_Font* font = openCached(fileFor(name), pixelSize);
    if (font != nullptr) return font;
    if (!failedNames.count(name)) {
        failedNames[name] = true;
        EngineLog::warn("font", "no installed font for \"" + name + "\"; using the fallback font");
    }
    return getFallbackFont(pixelSize);
}
