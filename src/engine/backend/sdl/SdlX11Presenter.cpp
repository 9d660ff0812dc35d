/*
 * Sends chosen boxes of a window's 32-bit software surface straight to its X11 window over the
 * display connection SDL already holds. A presenter comes from forWindow, which gives null when
 * the window is not on X11 or its attributes or graphics context cannot be had. Each present
 * checks the surface's layout and the boxes' total size, gets an image header over the surface's
 * pixels, then puts and flushes the boxes. A false from present means nothing was sent, so the
 * caller can still show the frame another way.
 */
#include "engine/backend/sdl/SdlX11Presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/ioctl.h>

namespace {

constexpr unsigned long kRedMask = 0xff0000;
constexpr unsigned long kGreenMask = 0x00ff00;
constexpr unsigned long kBlueMask = 0x0000ff;

int nativeByteOrder() {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
}

// The alpha mask is not looked at, so a surface with or without alpha passes as long as red, green
// and blue sit where the masks above put them.
bool isXrgb(const SDL_Surface& surface) {
    return surface.pixels != nullptr && surface.format->BytesPerPixel == 4 &&
           surface.format->Rmask == kRedMask && surface.format->Gmask == kGreenMask &&
           surface.format->Bmask == kBlueMask;
}

}  // namespace

// The display belongs to SDL and is never closed here; the graphics context and the image header
// are this object's own.
struct SdlX11Presenter::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // An image header over the window surface's own pixels (the X library reads the boxes'
    // rows from them while it sends), made again when the surface changes.
    XImage* image = nullptr;
    const void* imagePixels = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    int imagePitch = 0;

    ~Connection() {
        releaseImage();
        if (gc != nullptr) XFreeGC(display, gc);
        // Flushed last, so the request that frees the context leaves Xlib's buffer too.
        if (display != nullptr) XFlush(display);
    }

    void releaseImage() {
        if (image == nullptr) return;
        image->data = nullptr;  // the surface's, not the X library's to free
        XDestroyImage(image);
        image = nullptr;
    }

    XImage* imageOver(SDL_Surface& surface) {
        if (image != nullptr && imagePixels == surface.pixels && imageWidth == surface.w &&
            imageHeight == surface.h && imagePitch == surface.pitch)
            return image;
        releaseImage();
        image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                             static_cast<char*>(surface.pixels), static_cast<unsigned>(surface.w),
                             static_cast<unsigned>(surface.h), 32, surface.pitch);
        // XPutImage would convert or misread pixels whose layout differs from the surface's, so
        // such a header is dropped and null returned; with image null, the next call tries afresh.
        if (image != nullptr && (image->bits_per_pixel != 32 || image->byte_order != nativeByteOrder() ||
                                 image->red_mask != kRedMask || image->green_mask != kGreenMask ||
                                 image->blue_mask != kBlueMask || image->bytes_per_line != surface.pitch))
            releaseImage();
        imagePixels = image != nullptr ? surface.pixels : nullptr;
        imageWidth = surface.w;
        imageHeight = surface.h;
        imagePitch = surface.pitch;
        return image;
    }
};

SdlX11Presenter::SdlX11Presenter(std::unique_ptr<Connection> connection) : x(std::move(connection)) {}

// Defined here, where Connection is a complete type, as unique_ptr needs to delete it.
SdlX11Presenter::~SdlX11Presenter() = default;

std::unique_ptr<SdlX11Presenter> SdlX11Presenter::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from info before filling it, so it must be set first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = info.info.x11.display;
    connection->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection->display, connection->window, &attributes) == 0) return nullptr;
    connection->visual = attributes.visual;
    connection->depth = attributes.depth;
    connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
    if (connection->gc == nullptr) return nullptr;
    return std::unique_ptr<SdlX11Presenter>(new SdlX11Presenter(std::move(connection)));
}

// Adds up 4 bytes a pixel after clipping: in a wide enough window, a box at x = -10, 30 wide and 5
// high, counts 20 * 5 * 4 = 400. Overlapping boxes count twice, as they are sent twice.
bool SdlX11Presenter::fitsOneFrame(std::span<const SDL_Rect> boxes, int width, int height) {
    long long bytes = 0;
    const SDL_Rect whole{0, 0, width, height};
    for (const SDL_Rect& box : boxes) {
        SDL_Rect clipped{};
        if (SDL_IntersectRect(&box, &whole, &clipped) == SDL_TRUE)
            bytes += static_cast<long long>(clipped.w) * clipped.h * 4;
        if (bytes > kMostBytes) return false;
    }
    return true;
}

bool SdlX11Presenter::present(SDL_Surface* surface, std::span<const SDL_Rect> boxes) {
    if (surface == nullptr || !isXrgb(*surface) || !fitsOneFrame(boxes, surface->w, surface->h)) return false;
    XImage* image = x->imageOver(*surface);
    if (image == nullptr) return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (const SDL_Rect& box : boxes) {
        SDL_Rect clipped{};
        if (SDL_IntersectRect(&box, &whole, &clipped) == SDL_FALSE) continue;
        // Source and destination corners are equal because the image spans the whole surface,
        // whose pixels map one to one onto the window.
        XPutImage(x->display, x->window, x->gc, image, clipped.x, clipped.y, clipped.x, clipped.y,
                  static_cast<unsigned>(clipped.w), static_cast<unsigned>(clipped.h));
    }
    XFlush(x->display);
    return true;
}

// True only when Xlib's event queue is empty and the socket holds no unread bytes; a failed ioctl
// counts as something to read.
bool SdlX11Presenter::hasNothingToRead() const {
    if (QLength(x->display) > 0) return false;
    int waiting = 0;
    return ioctl(ConnectionNumber(x->display), FIONREAD, &waiting) == 0 && waiting == 0;
}
