#pragma once

// Connects the screens that cannot name each other: the table may not depend on the home
// screens, so it is told here how to build the home scene it returns to and the settings dialog
// its menu opens. The home screens build the table and the help page themselves. Every change
// between screens builds its target anew. Main thread; installing twice changes nothing.
class SceneFlow {
public:
    static void install();
    // Takes the connections out again (tests that build screens on their own).
    static void uninstall();
};
