#pragma once

#include <cstddef>

class Engine;

// The sprite sheets and textures every screen shares, loaded at launch in one fixed order.
//
// The home screen needs only some of them; the others (the result dialog's large animation
// sheets, the card sheet, the gold-coin frames) are loaded right after the first frame, one per
// frame, so the first screen is not kept waiting for pictures it does not show. A table is
// never built before every one of them is in (finishLoading). A missing file is reported by
// the engine (one log line) and loading goes on. Main thread.
class SharedResources {
public:
    // Loads every shared sheet and texture now, in order.
    static void loadAll(Engine& engine);
    // Loads what the first screen needs now and the rest after the first frame.
    static void loadForFirstScreen(Engine& engine);
    // Loads at once whatever still waits (before a table is built); nothing when all are in.
    static void finishLoading(Engine& engine);
    // How many shared sheets and textures still wait to be loaded.
    static std::size_t getWaitingCount();
};
