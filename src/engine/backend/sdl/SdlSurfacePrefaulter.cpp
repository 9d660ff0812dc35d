#include "engine/backend/sdl/SdlSurfacePrefaulter.h"

#include <SDL.h>

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void SdlSurfacePrefaulter::prepare(SDL_Surface* surface) {
    if (surface == nullptr || surface->pixels == nullptr) return;
    const long long size = static_cast<long long>(surface->pitch) * surface->h;
    if (surface->pixels == pixels && size == bytes) return;
    pixels = surface->pixels;
    bytes = size;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || size <= 0) return;
    const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
    const std::uintptr_t first =
        start / static_cast<std::uintptr_t>(page) * static_cast<std::uintptr_t>(page);
    // Whole pages only: the surface's own memory may share its first and last page with nothing
    // else the process must not write, and populating writes nothing (it only maps the pages).
    madvise(reinterpret_cast<void*>(first), start + static_cast<std::uintptr_t>(size) - first,
            MADV_POPULATE_WRITE);
#endif
}
