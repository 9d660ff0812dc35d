/*
 * Turns PNG files into 32-bit pixels and surfaces back into PNG files. For reading, loadInto pulls
 * the whole file into memory, checks the signature and runs decode, which sets up the channel
 * conversion, asks the caller's callback for memory and has libpng write rows straight into it;
 * load is the same path with a callback that makes a surface. For writing, save converts to RGBA
 * and passes the open file to encode. Errors inside libpng travel by long jump, through a Failure
 * that lives in the calling function and so outlasts the jump.
 */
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

// Must not return, as libpng does not expect to carry on after an error. The text is copied, cut
// to 159 characters if longer, before the jump lands in the setjmp branch of decode or encode.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message != nullptr ? message : "error");
    png_longjmp(png, 1);
}

// Passing null instead would bring in libpng's default handler, which prints warnings to stderr.
void ignoreWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compares with what is left rather than adding to offset, so a huge length cannot wrap round.
    // With 100 bytes and offset 96, a request for 8 exceeds the remaining 4 and fails; offset thus
    // never passes size.
    if (length > reader->size - reader->offset) png_error(png, "the file ends early");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// The whole file in one read: libpng then asks for its chunks from memory, not the file.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    // The length comes from seeking to the end, and -1 stands for a failed step. An empty file
    // reads successfully as zero bytes; loadInto then turns it away by its size.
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

// Asks libpng for 8-bit rows of four channels in order's byte order whatever the file holds.
void widenToFourChannels(png_structp png, png_infop info, SdlPngPixels order) {
    const int depth = png_get_bit_depth(png, info);
    const int colour = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // ARGB8888 is one 32-bit value: bytes B, G, R, A in memory on little-endian, A, R, G, B on
    // big-endian.
    const bool argb = order == SdlPngPixels::Argb8888;
    const bool alphaFirst = argb && SDL_BYTEORDER == SDL_BIG_ENDIAN;
    if (argb && !alphaFirst) png_set_bgr(png);
    if (alphaFirst) png_set_swap_alpha(png);
    // Only a file with neither an alpha channel nor a tRNS chunk needs opaque filler. Without it
    // such rows would have three bytes per pixel and decode would refuse them.
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency)
        png_set_filler(png, 0xff, alphaFirst ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow all the requests above: it makes the row size libpng reports match the converted
    // layout, which decode checks next.
    png_read_update_info(png, info);
}

// Only plain data lives here: libpng leaves a failed call by a long jump (makeTarget has
// returned before any can happen).
bool decode(const unsigned char* bytes, std::size_t size, SdlPngPixels order,
            const SdlPngFile::TargetMaker& makeTarget, Failure& failure) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, keepError, ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    // Volatile because it changes between setjmp and a possible jump; an ordinary local would have
    // an indeterminate value afterwards. It starts null so that the failure branch can free it at
    // any stage.
    png_bytep* volatile rows = nullptr;
    MemoryReader reader{bytes, size, 0};
    // Returns 0 when first called and non-zero when keepError jumps back, so this branch is the
    // cleanup for every libpng failure further down.
    if (setjmp(png_jmpbuf(png)) != 0) {
        SDL_free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    // An oversized header now fails in png_read_info, before makeTarget is called. It also keeps
    // the casts to int in range: the widest row is 16384 * 4 = 65536 bytes.
    png_set_user_limits(png, kLargestSide, kLargestSide);
    // zlib's own checksum over the inflated rows costs about a fifth of the decoding; the chunks'
    // CRCs, still checked, already cover every compressed byte.
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    widenToFourChannels(png, info, order);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The caller's memory is sized for four bytes per pixel, so a 100-pixel row must be exactly
    // 400 bytes before anything is written.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height));
    if (rows == nullptr) png_error(png, "out of memory");
    const SdlPngTarget target = makeTarget(static_cast<int>(width), static_cast<int>(height));
    if (target.pixels == nullptr || target.pitch < static_cast<int>(width * 4))
        png_error(png, "no memory for the picture");
    // Rows are spaced by the caller's pitch, which may exceed the row itself: with a pitch of 512,
    // row 3 starts at byte 1536.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(target.pixels) + static_cast<std::size_t>(y) * target.pitch;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut short after its pixels still counts as damaged.
    png_read_end(png, nullptr);
    SDL_free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Follows the same jump discipline as decode. The caller keeps ownership of both rgba and file,
// whatever the result.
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
    // png_write_png takes the rows from info, so they have to be attached first; the array remains
    // ours to free.
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    SDL_free(rows);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

SDL_Surface* SdlPngFile::load(const std::string& path, std::string& error) {
    SDL_Surface* surface = nullptr;
    auto makeSurface = [&surface](int width, int height) -> SdlPngTarget {
        // Not zeroed: every row is decoded over it.
        void* pixels = SDL_malloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        if (pixels == nullptr) return {};
        surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            SDL_free(pixels);
            return {};
        }
        // SDL_FreeSurface then releases them with SDL_free, which is why they were allocated with
        // SDL_malloc.
        surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // the pixels go with the surface
        return {pixels, surface->pitch};
    };
    if (loadInto(path, SdlPngPixels::Rgba32, makeSurface, error)) return surface;
    // Null if no surface was made, which SDL_FreeSurface accepts; otherwise it holds a partly
    // decoded picture.
    SDL_FreeSurface(surface);
    return nullptr;
}

bool SdlPngFile::loadInto(const std::string& path, SdlPngPixels order, const TargetMaker& makeTarget,
                          std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) {
        error = "cannot read the file";
        return false;
    }
    // The size test comes first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    Failure failure;
    const bool ok = decode(bytes.data(), bytes.size(), order, makeTarget, failure);
    if (!ok) error = failure.message;
    return ok;
}

bool SdlPngFile::save(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (surface == nullptr) {
        error = "no picture";
        return false;
    }
    // RGBA32 means bytes R, G, B, A on either endianness, the order PNG stores, so encode needs no
    // swapping.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // Opened only after the conversion worked, since "wb" empties an existing file.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::string("cannot write the file: ") + std::strerror(errno);
        SDL_FreeSurface(rgba);
        return false;
    }
    Failure failure;
    bool ok = encode(rgba, file, failure);
    if (!ok) error = failure.message;
    // Buffered bytes may only reach the disk here, so closing can fail after a good encode. The
    // file is closed in either case, and an earlier encode message is kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = "cannot finish writing the file";
    }
    SDL_FreeSurface(rgba);
    return ok;
}
