#pragma once

// The phone's hardware services that the game uses.
class Device {
public:
    // Main thread. Vibrates for seconds through the running engine's backend; nothing (and one
    // "device" log line) without an engine.
    static void vibrate(double seconds);
    // Main thread. True when the running engine's backend can vibrate; false without an engine.
    static bool canVibrate();
};
