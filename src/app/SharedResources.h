#pragma once

#include <cstddef>

class Engine;

// The sprite sheets and textures every screen shares, loaded in one fixed order.
//
// The home screen's first frame needs only some of them; the settings dialog's sheet follows in
// the frame after the first (no one can tap a button sooner), and the others (the table's
// widgets and cards, the result dialog's large animation sheets) are loaded when the first table
// is built (finishLoading), so neither the first frame nor a player who stays on the home screen
// pays for decoding and holding pictures nothing shows. A table is never built before every one
// of them is in. A missing file is reported by the engine (one log line) and loading goes on.
// Main thread.
class SharedResources {
public:
    // Loads every shared sheet and texture now, in order.
    static void loadAll(Engine& engine);
    // Loads what the first frame needs now, the home dialogs' sheet after the first frame, and
    // leaves the rest for finishLoading.
    static void loadForFirstScreen(Engine& engine);
    // Loads at once whatever still waits (before a table is built); nothing when all are in.
    static void finishLoading(Engine& engine);
    // How many shared sheets and textures still wait to be loaded.
    static std::size_t getWaitingCount();
};
