#pragma once

// How one scene replaces another.
enum class TransitionKind {
    Cut,             // at once
    Fade,            // old scene fades to black, the new one fades in from black
    SlideFromLeft,   // the new scene slides in from the left edge, pushing the old one out
    SlideFromRight,  // the new scene slides in from the right edge, pushing the old one out
};
