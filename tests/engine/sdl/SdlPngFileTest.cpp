// Pictures read and written with libpng directly give what SDL2_image gave: the same pixels in
// the same format for every picture the game ships, and a message instead of a crash for files
// that are missing or damaged.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlPngFile.h"

namespace {

// Decodes PNG files with SdlPngFile and holds the result against SDL2_image, or against the
// surface that was saved. Pictures are read in two ways: load makes its own RGBA32 surface, while
// loadInto asks a callback for memory once the size is known and writes in the byte order asked
// for. Surfaces are held in SurfacePtr so that a failed assertion, which leaves the test early,
// still frees them. Both ways of reading, and save, report failure through their result and a text
// in error.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rows are compared one at a time over their visible bytes, because pitch may be larger than the
// row and the padding may hold anything. The formats must match first, or equal bytes would not
// mean equal colours.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA =
            static_cast<const unsigned char*>(a->pixels) + static_cast<std::size_t>(y) * a->pitch;
        const auto* rowB =
            static_cast<const unsigned char*>(b->pixels) + static_cast<std::size_t>(y) * b->pitch;
        if (std::memcmp(rowA, rowB, rowBytes) != 0) return false;
    }
    return true;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight after. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// Decodes path with loadInto into a new surface of format (RGBA32 or ARGB8888), rows padded
// past the picture's width as a texture's may be.
SurfacePtr loadIntoSurface(const std::string& path, SdlPngPixels order, std::string& error) {
    SurfacePtr surface;
    const Uint32 format = order == SdlPngPixels::Argb8888 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    auto makeTarget = [&](int width, int height) -> SdlPngTarget {
        // Three extra columns make the pitch larger than the picture's row: a picture 9 wide gets
        // rows of 48 bytes, of which 36 are filled. A decoder that stepped by width instead of
        // pitch would give slanted rows.
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width + 3, height, 32, format));
        // An empty target is how the callback says there is no memory; loadInto must then fail.
        if (!surface) return {};
        return {surface->pixels, surface->pitch};
    };
    if (!SdlPngFile::loadInto(path, order, makeTarget, error)) return nullptr;
    // The picture without the padding columns.
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, surface->w - 3, surface->h, 32, format));
    SDL_Rect part{0, 0, picture->w, picture->h};
    // SDL gives surfaces with alpha the blend mode BLEND, which would mix translucent pixels into
    // the empty destination. NONE copies all four channels unchanged.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface.get(), &part, picture.get(), nullptr);
    return picture;
}

TEST(SdlPngFile, EveryShippedPictureReadsAsSdlImageReadsIt) {
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMOOR_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        std::string error;
        SurfacePtr ours(SdlPngFile::load(path, error));
        SurfacePtr theirs(IMG_Load(path.c_str()));
        ASSERT_TRUE(ours) << path << ": " << error;
        ASSERT_TRUE(theirs) << path;
        EXPECT_EQ(ours->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) << path;
        // samePixels also compares formats, so this holds only if IMG_Load gave RGBA32 too.
        EXPECT_TRUE(samePixels(ours.get(), theirs.get())) << path;
        // Decoded in the window's byte order into memory given by the caller: the same colours.
        SurfacePtr oursArgb = loadIntoSurface(path, SdlPngPixels::Argb8888, error);
        ASSERT_TRUE(oursArgb) << path << ": " << error;
        SurfacePtr theirsArgb(SDL_ConvertSurfaceFormat(theirs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        EXPECT_TRUE(samePixels(oursArgb.get(), theirsArgb.get())) << path;
        ++compared;
    }
    // Without this the test would pass when the folder holds no .png file.
    EXPECT_GT(compared, 0);
}

TEST(SdlPngFile, OpaqueAndTranslucentFilesReadAlikeInBothByteOrders) {
    // A file without alpha (opaque filler added) and one with it, written by SDL2_image.
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 9, 4, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(source);
    auto* texels = static_cast<Uint8*>(source->pixels);
    // The factor 29 is odd, so the 144 byte values are all different after wrapping at 256: byte 0
    // is 3, byte 8 is 235, byte 9 is 264 - 256 = 8. Two swapped channels therefore show up, and
    // alpha varies as well.
    for (int i = 0; i < 9 * 4 * 4; ++i) texels[i] = static_cast<Uint8>(i * 29 + 3);
    struct Case {
        const char* name;
        Uint32 format;
    };
    // Converting to RGB24 drops the alpha channel, so the readers have to supply one for that
    // file.
    for (const Case& c : {Case{"rgb", SDL_PIXELFORMAT_RGB24}, Case{"rgba", SDL_PIXELFORMAT_RGBA32}}) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(source.get(), c.format, 0));
        ASSERT_TRUE(converted);
        TempPath file(std::string("png-widen-") + c.name + ".png");
        ASSERT_EQ(IMG_SavePNG(converted.get(), file.str().c_str()), 0) << IMG_GetError();
        SurfacePtr theirs(IMG_Load(file.str().c_str()));
        ASSERT_TRUE(theirs);
        for (SdlPngPixels order : {SdlPngPixels::Rgba32, SdlPngPixels::Argb8888}) {
            std::string error;
            SurfacePtr ours = loadIntoSurface(file.str(), order, error);
            ASSERT_TRUE(ours) << c.name << ": " << error;
            // Both sides must have one format for samePixels. A surface without alpha becomes
            // fully opaque in this conversion, which is the filler ours must have.
            SurfacePtr expected(SDL_ConvertSurfaceFormat(theirs.get(), ours->format->format, 0));
            EXPECT_TRUE(samePixels(ours.get(), expected.get())) << c.name;
        }
    }
}

TEST(SdlPngFile, SavedPictureReadsBackPixelForPixel) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    // Pixel 1 is 0x07123456 and the last, pixel 34, is 0xF06AF36C, so alpha runs from 0 to 240
    // without overflowing. Colours under a low alpha must survive the file unchanged, which
    // premultiplying would spoil.
    for (int i = 0; i < 7 * 5; ++i) pixels[i] = 0x01000000u * static_cast<Uint32>(i * 7) + 0x00123456u * i;
    TempPath file("png-round-trip.png");
    std::string error;
    ASSERT_TRUE(SdlPngFile::save(picture.get(), file.str(), error)) << error;
    SurfacePtr back(SdlPngFile::load(file.str(), error));
    ASSERT_TRUE(back) << error;
    // The picture was saved from ARGB8888 but load gives RGBA32, so the original is converted
    // before the bytes are compared.
    SurfacePtr expected(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_TRUE(samePixels(back.get(), expected.get()));
}

TEST(SdlPngFile, UnreadableFilesGiveAMessageAndNoPicture) {
    TempPath empty("png-empty.png"), notPng("png-text.png"), cutShort("png-cut.png");
    writeBytes(empty.str(), "");
    writeBytes(notPng.str(), "this is not a picture at all");
    std::ifstream shipped(std::string(QUILLMOOR_ASSET_DIR) + "/images/card.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // Also catches a picture that could not be opened, which would give no bytes. Half of more
    // than 200 bytes is at least 100, past the 33 bytes of PNG signature and header, so the cut
    // file fails in its later data and not at the first check.
    ASSERT_GT(bytes.size(), 200u);
    writeBytes(cutShort.str(), bytes.substr(0, bytes.size() / 2));
    const std::string missing = std::string(QUILLMOOR_ASSET_DIR) + "/images/no-such-picture.png";
    for (const std::string& path : {missing, empty.str(), notPng.str(), cutShort.str()}) {
        std::string error;
        SurfacePtr picture(SdlPngFile::load(path, error));
        EXPECT_FALSE(picture) << path;
        EXPECT_FALSE(error.empty()) << path;
        // Cleared so that the last check sees the message of loadInto and not the one load left.
        error.clear();
        EXPECT_FALSE(loadIntoSurface(path, SdlPngPixels::Argb8888, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(SdlPngFile, NoMemoryForThePictureFailsWithAMessage) {
    const std::string path = std::string(QUILLMOOR_ASSET_DIR) + "/images/card.png";
    int asked = 0;
    std::string error;
    auto noMemory = [&asked](int, int) {
        ++asked;
        return SdlPngTarget{};
    };
    EXPECT_FALSE(SdlPngFile::loadInto(path, SdlPngPixels::Argb8888, noMemory, error));
    // Zero would mean the load failed before it asked for memory; two would mean it asked again
    // after being refused.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(error.empty());
}

TEST(SdlPngFile, SavingIntoAMissingFolderFailsWithAMessage) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    std::string error;
    EXPECT_FALSE(SdlPngFile::save(picture.get(), "/nonexistent-quillmoor-folder/x.png", error));
    EXPECT_FALSE(error.empty());
}
