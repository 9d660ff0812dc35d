#pragma once

#include "engine/Size.h"
#include "rules/PlayMode.h"

class Node;
class Sprite;

// The table's backdrop: the gradient, the wooden table top, the bamboo and the calligraphy in the
// top right corner, and the room's title shown faintly in the middle. Main thread only.
class DDZTableBackground {
public:
    // The title picture of a room, or null for a mode without one.
    static const char* getTitleFile(PlayMode mode);
    // What was built (owned by the layer's tree); null where a picture was missing.
    struct Parts {
        Sprite* gradient = nullptr;
        Sprite* wood = nullptr;
        Sprite* bamboo = nullptr;
        Sprite* words = nullptr;
        Sprite* title = nullptr;
    };
    // Adds the backdrop to layer, laid out for its visible size.
    static Parts addTo(Node& layer, Size visibleSize, PlayMode mode);
    // Places the backdrop's parts for visibleSize (at building and when the window changes).
    static void place(const Parts& parts, Size visibleSize);

private:
    DDZTableBackground() = delete;
};
