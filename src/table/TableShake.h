#pragma once

class Node;

// The desktop's stand-in for a bomb's vibration: the table shakes from side to side for a moment
// and comes back to where it stood. Main thread.
class TableShake {
public:
    static constexpr float kSeconds = 0.3f;
    // Farthest the table moves from its place, in design points.
    static constexpr float kAmplitude = 4.0f;
    static constexpr int kActionTag = 0x5ac3;

    // Shakes table, unless it is shaking already (a second bomb does not add to the offset).
    static void shake(Node& table);
    // The shake a bomb calls for: only when vibration is on in the settings and the device has
    // nothing to vibrate with.
    static bool isWanted();
};
