// Making a surface's pages present must leave every pixel as it was, and odd surfaces alone.
#include "engine/backend/sdl/SdlSurfacePrefaulter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

TEST(SdlSurfacePrefaulter, LeavesThePixelsAsTheyWere) {
    // Odd sizes: the surface starts and ends inside pages shared with other memory.
    for (const auto& [width, height] : {std::pair{1152, 648}, std::pair{37, 5}, std::pair{1, 1}}) {
        SCOPED_TRACE(width);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr);
        std::vector<Uint32> before;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x)
                before.push_back(row[x] = static_cast<Uint32>(x * 7919 + y * 104729));
        }
        SdlSurfacePrefaulter prefaulter;
        prefaulter.prepare(surface);
        prefaulter.prepare(surface);  // the same surface again: nothing to do
        std::size_t i = 0;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < width; ++x) ASSERT_EQ(row[x], before[i++]) << x << "," << y;
        }
        SDL_FreeSurface(surface);
    }
    SdlSurfacePrefaulter prefaulter;
    prefaulter.prepare(nullptr);
    SDL_Surface* empty = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGB888);
    prefaulter.prepare(empty);
    SDL_FreeSurface(empty);
}
