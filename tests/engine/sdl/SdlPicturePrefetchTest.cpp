// Pictures decoded ahead on the worker thread are the pictures a load on the main thread gives,
// whatever order they are asked for in; anything not on the list, unreadable or asked for twice
// is left to the caller's own load.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlPicturePrefetch.h"
#include "engine/backend/sdl/SdlPngFile.h"

namespace {

// Takes pictures out of a prefetcher by path and compares them with the same files decoded here
// through SdlPngFile::loadInto. The prefetcher gets its whole list when it is built; after that
// take fills a Picture or refuses, and isEmpty tells whether anything is still to be had. The
// tests cover reverse order, refused requests, and destruction with pictures left over.
const std::string kAssets = QUILLMOOR_ASSET_DIR;

// path decoded on this thread, as the picture take should give.
bool samePictureAsLoaded(const std::string& path, const SdlPicturePrefetch::Picture& picture) {
    std::vector<std::uint32_t> expected;
    int width = 0, height = 0;
    // The size is known once loadInto has read it from the file, so the buffer is made here. Rows
    // are w * 4 bytes with no padding, which lets one memcmp cover the picture.
    auto into = [&](int w, int h) -> SdlPngTarget {
        width = w;
        height = h;
        expected.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        return {expected.data(), w * 4};
    };
    std::string error;
    if (!SdlPngFile::loadInto(path, SdlPngPixels::Argb8888, into, error)) return false;
    // The sizes are compared first, because memcmp reads as many bytes as the expected picture
    // has.
    return picture.width == width && picture.height == height && picture.pixels &&
           std::memcmp(picture.pixels.get(), expected.data(), expected.size() * 4) == 0;
}

}  // namespace

TEST(SdlPicturePrefetch, PicturesTakenInAnyOrderAreThoseALoadGives) {
    const std::vector<std::string> paths = {kAssets + "/images/common_bg.png", kAssets + "/images/hua.png",
                                            kAssets + "/images/card.png"};
    SdlPicturePrefetch prefetch(paths);
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        EXPECT_FALSE(prefetch.isEmpty());
        SdlPicturePrefetch::Picture picture;
        ASSERT_TRUE(prefetch.take(*it, picture)) << *it;
        EXPECT_TRUE(samePictureAsLoaded(*it, picture)) << *it;
    }
    EXPECT_TRUE(prefetch.isEmpty());
}

TEST(SdlPicturePrefetch, UnlistedUnreadableOrTakenPicturesAreLeftToTheCaller) {
    TempPath damaged("prefetch-damaged.png");
    { std::ofstream(damaged.str(), std::ios::binary) << "\x89PNG\r\n\x1a\n but no more"; }
    const std::string good = kAssets + "/images/hua.png";
    const std::string missing = kAssets + "/images/no-such-picture.png";
    // The two bad files stand before the good one, so a failed decode must not end the work on the
    // list.
    SdlPicturePrefetch prefetch({missing, damaged.str(), good});
    SdlPicturePrefetch::Picture picture;
    EXPECT_FALSE(prefetch.take(kAssets + "/images/card.png", picture)) << "not on the list";
    EXPECT_FALSE(prefetch.take(missing, picture));
    EXPECT_FALSE(prefetch.take(damaged.str(), picture));
    // The same object went through three refusals, and none may leave pixels in it.
    EXPECT_FALSE(picture.pixels);
    EXPECT_TRUE(prefetch.take(good, picture));
    EXPECT_FALSE(prefetch.take(good, picture)) << "taken already";
    EXPECT_TRUE(prefetch.isEmpty());
}

TEST(SdlPicturePrefetch, DroppingItWithPicturesUntakenOrUndecodedIsSafe) {
    std::vector<std::string> paths(12, kAssets + "/images/common_bg.png");
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Destroyed at the end of each pass: at once in passes 0 and 2, after one take in pass 1.
        SdlPicturePrefetch prefetch(paths);
        if (attempt == 1) {
            SdlPicturePrefetch::Picture picture;
            EXPECT_TRUE(prefetch.take(paths.front(), picture));
        }
    }
}
