#include "app/FullscreenWindow.h"

#include <SDL.h>

#include <cstdio>

namespace {
// Window ids count up from 1 in a process; the game opens one window, so the first found is it.
constexpr Uint32 kHighestWindowIdTried = 64;
}  // namespace

bool FullscreenWindow::enter() {
    for (Uint32 id = 1; id <= kHighestWindowIdTried; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window == nullptr) continue;
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
        std::fprintf(stderr, "quillmoor: cannot go full screen: %s\n", SDL_GetError());
        return false;
    }
    std::fprintf(stderr, "quillmoor: cannot go full screen: no window\n");
    return false;
}
