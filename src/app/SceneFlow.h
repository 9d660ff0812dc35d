#pragma once

// Connects the screens that cannot name each other: the table may not depend on the home
// screens, so it is told here how to build the home scene it returns to and the settings dialog
// its menu opens; the home screens are told to finish loading the shared pictures before they
// build a table. Every change between screens builds its target anew. Main thread; installing twice changes
// nothing.
class SceneFlow {
public:
    static void install();
    // Takes the connections out again (tests that build screens on their own).
    static void uninstall();
};
