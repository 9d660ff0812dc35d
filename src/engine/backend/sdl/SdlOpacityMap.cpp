#include "engine/backend/sdl/SdlOpacityMap.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Pictures wider or taller than this are not mapped (their runs would not fit 16 bits).
constexpr int kMostSide = 65535;
// A picture whose texels change between opaque and not too often (noise, fine lines) is not
// worth a map: past one run per this many texels it counts as opaque nowhere.
constexpr std::size_t kTexelsPerRun = 16;

}  // namespace

SdlOpacityMap SdlOpacityMap::of(SDL_Surface* surface) {
    SdlOpacityMap map;
    if (surface == nullptr || surface->format == nullptr || surface->w <= 0 || surface->h <= 0 ||
        surface->w > kMostSide || surface->h > kMostSide)
        return map;
    map.width = surface->w;
    map.height = surface->h;
    const SDL_PixelFormat& format = *surface->format;
    if (SDL_ISPIXELFORMAT_INDEXED(format.format) || SDL_HasColorKey(surface)) return map;
    if (format.Amask == 0) {
        map.known = true;
        map.rowStart.assign(static_cast<std::size_t>(map.height) + 1, 0);
        return map;
    }
    if (format.BytesPerPixel != 4) return map;
    if (SDL_LockSurface(surface) != 0) return map;
    map.scanRows(surface);
    SDL_UnlockSurface(surface);
    return map;
}

void SdlOpacityMap::scanRows(const SDL_Surface* surface) {
    const Uint32 alphaMask = surface->format->Amask;
    const std::size_t mostRuns =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / kTexelsPerRun;
    rowStart.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        rowStart.push_back(static_cast<std::uint32_t>(runs.size()));
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        int x = 0;
        while (x < width) {
            // Opaque texels eight at a time (most of a picture is), then one by one.
            while (x + 8 <= width && (row[x] & row[x + 1] & row[x + 2] & row[x + 3] & row[x + 4] &
                                      row[x + 5] & row[x + 6] & row[x + 7] & alphaMask) == alphaMask)
                x += 8;
            while (x < width && (row[x] & alphaMask) == alphaMask) ++x;
            if (x == width) break;
            const int begin = x;
            // Clear texels eight at a time (the space around a sheet's pieces), then one by one.
            while (x + 8 <= width && ((row[x] | row[x + 1] | row[x + 2] | row[x + 3] | row[x + 4] |
                                       row[x + 5] | row[x + 6] | row[x + 7]) &
                                      alphaMask) == 0)
                x += 8;
            while (x < width && (row[x] & alphaMask) != alphaMask) ++x;
            runs.push_back(Run{static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x)});
            if (runs.size() > mostRuns) {
                runs = {};
                rowStart = {};
                return;
            }
        }
    }
    rowStart.push_back(static_cast<std::uint32_t>(runs.size()));
    runs.shrink_to_fit();
    known = true;
}

bool SdlOpacityMap::isOpaque(int x, int y, int rectWidth, int rectHeight) const {
    if (!known || rectWidth <= 0 || rectHeight <= 0 || x < 0 || y < 0 || x + rectWidth > width ||
        y + rectHeight > height)
        return false;
    const int right = x + rectWidth;
    for (int row = y; row < y + rectHeight; ++row) {
        const auto first = runs.begin() + rowStart[static_cast<std::size_t>(row)];
        const auto last = runs.begin() + rowStart[static_cast<std::size_t>(row) + 1];
        // The first run that ends past x is the only one that may start before right.
        const auto run =
            std::upper_bound(first, last, x, [](int left, const Run& r) { return left < r.end; });
        if (run != last && run->begin < right) return false;
    }
    return true;
}

int SdlOpacityMap::opaqueInset(int x, int y, int rectWidth, int rectHeight) const {
    if (!known || x < 0 || y < 0 || x + rectWidth > width || y + rectHeight > height) return -1;
    if (isOpaque(x, y, rectWidth, rectHeight)) return 0;
    const int most = (std::min(rectWidth, rectHeight) - 1) / 2;
    auto opaqueAt = [&](int inset) {
        return isOpaque(x + inset, y + inset, rectWidth - 2 * inset, rectHeight - 2 * inset);
    };
    if (most < 1 || !opaqueAt(most)) return -1;
    // Opaque at `high`, not at `low`; a smaller rectangle inside an opaque one is opaque too.
    int low = 0, high = most;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (opaqueAt(middle))
            high = middle;
        else
            low = middle;
    }
    return high;
}
