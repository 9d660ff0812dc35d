#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

// One corner of a batch's triangles: window position, texture coordinates, colour.
inline DrawVertex corner(float x, float y, float u, float v, Color4 c = Color4(255, 255, 255, 255)) {
    DrawVertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
    out.a = c.a;
    return out;
}

// A hidden window on the offscreen driver (unless the caller chose another), software drawing.
inline std::unique_ptr<SdlBackend> openTestBackend(int width = 320, int height = 200) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlWindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.renderer = SdlRendererKind::Software;
    return SdlBackend::create(options);
}

// A file path under the temporary folder, removed at the end of the test.
class TempPath {
public:
    explicit TempPath(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("quillmoor-sdl-" + std::to_string(::getpid()) + "-" + name)) {}
    ~TempPath() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::string str() const { return path.string(); }

private:
    std::filesystem::path path;
};

// The colour of one pixel of a PNG file as 0xRRGGBB; 0xff000000 when unreadable.
inline Uint32 pixelOfPng(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return 0xff000000u;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return 0xff000000u;
    Uint32 pixel = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffffu;
    SDL_FreeSurface(surface);
    return pixel;
}

// Every pixel of a PNG file as 0xRRGGBB, row by row; empty when unreadable.
inline std::vector<Uint32> pixelsOfPng(const std::string& path) {
    std::vector<Uint32> pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return pixels;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return pixels;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            pixels.push_back(static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffffu);
    SDL_FreeSurface(surface);
    return pixels;
}

// A 64 x 64 picture in four quarters: red, green on top; blue, white below. Returns its path.
inline std::string writeQuartersPng(const TempPath& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 quarters[2][2] = {{0xffff0000u, 0xff00ff00u}, {0xff0000ffu, 0xffffffffu}};
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 64; ++x) row[x] = quarters[y / 32][x / 32];
    }
    IMG_SavePNG(surface, file.str().c_str());
    SDL_FreeSurface(surface);
    return file.str();
}
