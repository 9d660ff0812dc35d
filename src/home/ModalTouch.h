#pragma once

class Node;

// Makes a dialog modal: a listener on the node claims and swallows every touch, so nothing
// drawn below the node hears one while it is shown. The node's own controls, drawn above it,
// are still asked first. Main thread only.
class ModalTouch {
public:
    static void claimAllTouches(Node& node);
};
