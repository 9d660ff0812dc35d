#pragma once

#include "engine/Size.h"
#include "rules/PlayMode.h"

class Node;

// The table's backdrop: the gradient, the wooden table top, the bamboo and the calligraphy in the
// top right corner, and the room's title shown faintly in the middle. Main thread only.
class DDZTableBackground {
public:
    // The title picture of a room, or null for a mode without one.
    static const char* getTitleFile(PlayMode mode);
    // Adds the backdrop to layer, laid out for its visible size.
    static void addTo(Node& layer, Size visibleSize, PlayMode mode);

private:
    DDZTableBackground() = delete;
};
