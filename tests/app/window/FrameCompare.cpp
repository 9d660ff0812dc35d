// Compares two screenshots: the same size, and few pixels that differ by more than a little.
// Usage: quillmoor_frame_compare A.png B.png [most-differing-share]
// Prints one line with the sizes and the share of differing pixels; exit 0 when they match,
// 1 when they do not, 2 on bad input (a file that is not a picture).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A channel that differs by more than this counts the pixel as different (smoothing and
// rounding move channels by a few steps).
constexpr int kChannelTolerance = 48;
constexpr double kDefaultMostShare = 0.03;

SDL_Surface* loadAsRgba(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

double differingShare(const SDL_Surface& a, const SDL_Surface& b) {
    long long differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + static_cast<long long>(y) * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + static_cast<long long>(y) * b.pitch;
        for (int x = 0; x < a.w; ++x) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(rowA[x * 4 + c] - rowB[x * 4 + c]) > kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.w) * a.h);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s A.png B.png [most-differing-share]\n", argv[0]);
        return 2;
    }
    const double most = argc == 4 ? std::atof(argv[3]) : kDefaultMostShare;
    SDL_Surface* a = loadAsRgba(argv[1]);
    SDL_Surface* b = loadAsRgba(argv[2]);
    if (a == nullptr || b == nullptr) {
        std::fprintf(stderr, "frame-compare: cannot read %s\n", a == nullptr ? argv[1] : argv[2]);
        if (a) SDL_FreeSurface(a);
        if (b) SDL_FreeSurface(b);
        return 2;
    }
    int status = 1;
    if (a->w != b->w || a->h != b->h) {
        std::printf("frame-compare: %dx%d vs %dx%d: different sizes\n", a->w, a->h, b->w, b->h);
    } else {
        const double share = differingShare(*a, *b);
        status = share <= most ? 0 : 1;
        std::printf("frame-compare: %dx%d, %.4f of the pixels differ (at most %.4f)\n", a->w, a->h, share,
                    most);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return status;
}
