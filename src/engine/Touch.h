#pragma once

#include "engine/Vec2.h"

// One finger (or the mouse) on the screen; positions in world design points (y up).
struct Touch {
    int id = 0;
    Vec2 location;          // where it is now
    Vec2 previousLocation;  // where it was at the previous event
    Vec2 startLocation;     // where it went down

    // Any thread (a value). The three points above.
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
};
