#pragma once

#include <functional>

#include "engine/RefPtr.h"
#include "engine/Scene.h"

class Node;

// The ways out of the table that lead to screens the table may not name: the settings dialog its
// menu opens and the scene it returns to when the player leaves. The program installs them once
// (SceneFlow); a test installs its own through the same call. Main thread.
struct TableRoutes {
    // Builds the settings dialog and adds it to parent (the table scene). Empty: the button
    // only clicks.
    std::function<void(Node* parent)> openSettings;
    // The scene the table returns to. Empty: a fresh table.
    std::function<RefPtr<Scene>()> makeHomeScene;

    // Replaces the installed routes; installing empty routes takes them out again.
    static void install(TableRoutes routes);
    // The routes in use (empty ones until something is installed).
    static const TableRoutes& installed();
};
