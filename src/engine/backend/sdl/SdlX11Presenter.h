#pragma once

#include <memory>
#include <span>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

// Sends the changed boxes of a frame from the window's surface to an X server without waiting
// for the server. SDL's own update puts the boxes from its shared image and then waits for a
// reply, to be sure the server has read them before the image is drawn into again: a round
// trip and two more sleeps and wakes per frame, about a fifth of an animating screen's
// processor time. Here small boxes go in the requests themselves (the surface's rows are copied
// into them as they are sent), so the surface may be drawn into again at once and nothing comes
// back. Larger changes (a whole redraw) are left to SDL's update. Main thread only.
class SdlX11Presenter {
public:
    // The most pixel bytes one frame sends this way: a few blossoms' worth, well within what the
    // connection takes without blocking.
    static constexpr long long kMostBytes = 128 * 1024;

    // Null unless window is on an X server and its pixels are 32-bit XRGB in this machine's
    // byte order (what the window surface then is).
    static std::unique_ptr<SdlX11Presenter> forWindow(SDL_Window* window);
    ~SdlX11Presenter();
    SdlX11Presenter(const SdlX11Presenter&) = delete;
    SdlX11Presenter& operator=(const SdlX11Presenter&) = delete;

    // Sends boxes of surface (the window's surface); false, having sent nothing, when they are
    // more than kMostBytes or the surface is not 32-bit XRGB.
    bool present(SDL_Surface* surface, std::span<const SDL_Rect> boxes);
    // Whether boxes (clipped to a width x height surface) fit kMostBytes.
    static bool fitsOneFrame(std::span<const SDL_Rect> boxes, int width, int height);
    // True when the connection has nothing waiting to be read: no bytes on it and no events
    // already read into the X library's queue.
    bool hasNothingToRead() const;

private:
    struct Connection;
    explicit SdlX11Presenter(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> x;
};
