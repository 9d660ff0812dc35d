#pragma once

#include <memory>
#include <span>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

// Sends the changed boxes of a frame from the window's surface to an X server without waiting
// for the server. SDL's own update puts the boxes from its shared image and then waits for a
// reply to be sure the server has read them before the image is drawn into again: a round trip
// and two more sleeps and wakes per frame, about a fifth of an animating screen's processor
// time. Here the boxes are copied into one of two small shared staging images of our own and
// put from there; the server's note that a put is done comes back as an event, read with the
// next frame's events, and an image is filled again only once the server has taken everything
// put from it (else, rarely, after one wait for it). Boxes that do not fit the staging image
// (a whole redraw) are left to SDL's update. Main thread only.
class SdlX11Presenter {
public:
    // Null unless window is on an X server that shares memory with us and its pixels are
    // 32-bit XRGB in this machine's byte order (what the window surface then is).
    static std::unique_ptr<SdlX11Presenter> forWindow(SDL_Window* window);
    ~SdlX11Presenter();
    SdlX11Presenter(const SdlX11Presenter&) = delete;
    SdlX11Presenter& operator=(const SdlX11Presenter&) = delete;

    // Sends boxes of surface (the window's surface, boxes within it); false, having sent
    // nothing, when they do not fit a staging image or the surface is not 32-bit.
    bool present(const SDL_Surface* surface, std::span<const SDL_Rect> boxes);

    // Where the boxes of one frame go in a staging image of width by height pixels: shelves
    // filled left to right, top to bottom. False when they do not all fit.
    struct Place {
        int x = 0;
        int y = 0;
    };
    static bool placeBoxes(std::span<const SDL_Rect> boxes, int width, int height, std::span<Place> places);

    static constexpr int kStagingWidth = 512;
    static constexpr int kStagingHeight = 256;
    static constexpr int kMostBoxes = 64;

private:
    struct Connection;
    explicit SdlX11Presenter(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> x;
};
