#pragma once

#include <functional>
#include <string>

struct SDL_Surface;

// Byte order of the 32-bit pixels a picture is decoded to.
enum class SdlPngPixels {
    Rgba32,    // SDL_PIXELFORMAT_RGBA32: bytes R, G, B, A (what SDL2_image gives)
    Argb8888,  // SDL_PIXELFORMAT_ARGB8888: one 32-bit value 0xAARRGGBB (a window's own order)
};

// Memory the decoded rows are written to: width * 4 bytes per row, rows pitch bytes apart.
struct SdlPngTarget {
    void* pixels = nullptr;  // null: no memory could be had (the load then fails)
    int pitch = 0;
};

// Reads and writes PNG files with libpng itself. SDL2_image would do the same decoding, but
// linking it loads its JPEG, TIFF and WebP readers and their compression libraries (eight more
// libraries for the dynamic loader at every start) for pictures the game never has; and its
// surfaces are zeroed before the rows are decoded over them. Any thread; no shared state.
class SdlPngFile {
public:
    // Asked once the picture's size (pixels) is known, before any row is decoded.
    using TargetMaker = std::function<SdlPngTarget(int width, int height)>;

    // The picture as a new 32-bit surface in RGBA byte order (SDL_PIXELFORMAT_RGBA32: what
    // SDL2_image gives for an RGBA file; palette, grey and 16-bit files are widened to it, a
    // file without alpha gets opaque pixels). The caller frees it with SDL_FreeSurface. Null,
    // with the reason in error, when the file is missing, is no PNG or is damaged.
    static SDL_Surface* load(const std::string& path, std::string& error);
    // Decodes path straight into memory the caller provides (a locked texture, say), widened
    // as load does, in the byte order asked for. makeTarget is called at most once; when it was
    // and the load still fails (a damaged file), the rows written so far are incomplete and the
    // caller throws the memory away. False, with the reason in error, as for load.
    static bool loadInto(const std::string& path, SdlPngPixels order, const TargetMaker& makeTarget,
                         std::string& error);
    // Writes surface (any format SDL can convert from) as an RGBA PNG, replacing path; false,
    // with the reason in error, when the file cannot be written.
    static bool save(SDL_Surface* surface, const std::string& path, std::string& error);

private:
    SdlPngFile() = delete;
};
