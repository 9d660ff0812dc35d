#pragma once

#include <cstddef>
#include <cstdint>

// Asks for the cache line holding at without waiting for it. As an asm statement: GCC takes a
// loop of nothing but __builtin_prefetch for one without effects and drops it whole. A prefetch
// never faults, so at may lie just outside what is drawn.
inline void sdlPrefetchLine(const std::uint32_t* at) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
}

// Asks for the cache lines of count texels from start.
inline void sdlPrefetchTexels(const std::uint32_t* start, std::size_t count) {
    if (count == 0) return;
    constexpr std::size_t kTexelsALine = 16;
    for (std::size_t i = 0; i < count; i += kTexelsALine) sdlPrefetchLine(start + i);
    sdlPrefetchLine(start + count - 1);  // the last line, when start is not on a line's edge
}
