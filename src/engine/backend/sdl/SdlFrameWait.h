#pragma once

// The short sleep between two frames of an animation. SDL's own timed wait reads the display
// connection three more times per frame (each read two non-blocking socket reads that find
// nothing), although the frame loop has just read it, and it wakes for whatever the display
// sends, such as the note that a frame's pixels have been taken. This sleeps until the time is
// up or another thread wakes it; input that comes meanwhile is read at the next frame, as
// every frame starts by reading the events. Only for short waits (a frame or so): longer ones
// keep SDL's wait, which ends at the first input. Main thread only, except wake.
class SdlFrameWait {
public:
    // The longest sleep this takes: a little over a frame at 60 Hz.
    static constexpr int kLongestMilliseconds = 20;

    SdlFrameWait();
    ~SdlFrameWait();
    SdlFrameWait(const SdlFrameWait&) = delete;
    SdlFrameWait& operator=(const SdlFrameWait&) = delete;

    bool isAvailable() const { return wakeFd >= 0; }
    // Whether a sleep of milliseconds is short enough for this wait.
    bool canSleep(int milliseconds) const;
    // Sleeps up to milliseconds; returns early on a wake (or a signal).
    void sleep(int milliseconds);
    // Any thread: ends a sleep in progress, or the next one, at once.
    void wake();

private:
    void drainWakes();

    int wakeFd = -1;
};
