#pragma once

#include <string>

struct SDL_Surface;

// Reads and writes PNG files with libpng itself. SDL2_image would do the same decoding, but
// linking it loads its JPEG, TIFF and WebP readers and their compression libraries (eight more
// libraries for the dynamic loader at every start) for pictures the game never has; and its
// surfaces are zeroed before the rows are decoded over them. Any thread; no shared state.
class SdlPngFile {
public:
    // The picture as a new 32-bit surface in RGBA byte order (SDL_PIXELFORMAT_RGBA32: what
    // SDL2_image gives for an RGBA file; palette, grey and 16-bit files are widened to it, a
    // file without alpha gets opaque pixels). The caller frees it with SDL_FreeSurface. Null,
    // with the reason in error, when the file is missing, is no PNG or is damaged.
    static SDL_Surface* load(const std::string& path, std::string& error);
    // Writes surface (any format SDL can convert from) as an RGBA PNG, replacing path; false,
    // with the reason in error, when the file cannot be written.
    static bool save(SDL_Surface* surface, const std::string& path, std::string& error);

private:
    SdlPngFile() = delete;
};
