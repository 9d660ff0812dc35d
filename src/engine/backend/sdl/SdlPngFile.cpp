#include "engine/backend/sdl/SdlPngFile.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Larger sides are refused before any pixel memory is asked for (a damaged or hostile header).
constexpr png_uint_32 kLargestSide = 16384;

// libpng's message, kept for the caller; libpng jumps back out of the failed call after it.
struct Failure {
    char message[160] = {};
};

[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message != nullptr ? message : "error");
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "the file ends early");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// The whole file in one read: libpng then asks for its chunks from memory, not the file.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(length));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// Asks libpng for 8-bit RGBA rows whatever the file holds.
void widenToRgba(png_structp png, png_infop info) {
    const int depth = png_get_bit_depth(png, info);
    const int colour = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Only plain data lives here: libpng leaves a failed call by a long jump.
SDL_Surface* decode(const unsigned char* bytes, std::size_t size, Failure& failure) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, keepError, ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return nullptr;
    }
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    MemoryReader reader{bytes, size, 0};
    if (setjmp(png_jmpbuf(png)) != 0) {
        SDL_free(rows);
        SDL_FreeSurface(surface);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_user_limits(png, kLargestSide, kLargestSide);
    // zlib's own checksum over the inflated rows costs about a fifth of the decoding; the chunks'
    // CRCs, still checked, already cover every compressed byte.
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    widenToRgba(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    // Not zeroed: every row is decoded over it.
    void* pixels = SDL_malloc(static_cast<std::size_t>(width) * height * 4);
    if (pixels == nullptr) png_error(png, "out of memory");
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(width), static_cast<int>(height),
                                                 32, static_cast<int>(width * 4), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        SDL_free(pixels);
        png_error(png, "cannot make a surface");
    }
    surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // the pixels go with the surface
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height));
    if (rows == nullptr) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(pixels) + static_cast<std::size_t>(y) * surface->pitch;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    SDL_free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

bool encode(SDL_Surface* rgba, std::FILE* file, Failure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, keepError, ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0) {
        SDL_free(rows);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * static_cast<std::size_t>(rgba->h)));
    if (rows == nullptr) png_error(png, "out of memory");
    for (int y = 0; y < rgba->h; ++y)
        rows[y] = static_cast<png_bytep>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    SDL_free(rows);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

SDL_Surface* SdlPngFile::load(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) {
        error = "cannot read the file";
        return nullptr;
    }
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return nullptr;
    }
    Failure failure;
    SDL_Surface* surface = decode(bytes.data(), bytes.size(), failure);
    if (surface == nullptr) error = failure.message;
    return surface;
}

bool SdlPngFile::save(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (surface == nullptr) {
        error = "no picture";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::string("cannot write the file: ") + std::strerror(errno);
        SDL_FreeSurface(rgba);
        return false;
    }
    Failure failure;
    bool ok = encode(rgba, file, failure);
    if (!ok) error = failure.message;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = "cannot finish writing the file";
    }
    SDL_FreeSurface(rgba);
    return ok;
}
