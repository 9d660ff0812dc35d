#pragma once

#include <functional>

#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/TransitionKind.h"

// The scene changes that start on the home screens. Every change builds its target anew and
// replaces the running scene with a 0.5 s transition. The table scene comes from a factory so
// the screens never wait on how a table is built (tests install a plain scene). Main thread.
class HomeRoutes {
public:
    using SceneFactory = std::function<RefPtr<Scene>()>;

    static constexpr float kTransitionSeconds = 0.5f;

    // Installs the function that builds a table scene; empty puts back the default (the
    // table's own scene).
    static void setTableSceneFactory(SceneFactory factory);
    // Home (a room or the sign-in shortcut) to a new table scene, through a fade. Nothing
    // happens, with one log line, when no table scene can be built.
    static void goToTable();
    // Home to the help page: the new scene moves in from the right.
    static void goToHelp();
    // Help back to a new home scene: it moves in from the left.
    static void goToHomeFromHelp();

private:
    static void replaceWith(RefPtr<Scene> scene, TransitionKind kind);
};
