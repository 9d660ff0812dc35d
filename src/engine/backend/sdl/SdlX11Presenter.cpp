#include "engine/backend/sdl/SdlX11Presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr unsigned long kRedMask = 0xff0000;
constexpr unsigned long kGreenMask = 0x00ff00;
constexpr unsigned long kBlueMask = 0x0000ff;

// Set by trapErrors while a shared segment is being attached: a server on another machine
// refuses it, and Xlib's default answer to an error would end the program.
bool attachRefused = false;

int trapErrors(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

int nativeByteOrder() {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
}

}  // namespace

struct SdlX11Presenter::Connection {
    struct Staging {
        XShmSegmentInfo segment{};
        XImage* image = nullptr;
        bool attached = false;
        // The request that put the last box from this image; until the server is known to
        // have done it, the image may still be read.
        unsigned long lastPut = 0;
    };

    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    std::array<Staging, 2> staging;
    std::size_t next = 0;

    ~Connection() {
        for (Staging& s : staging) release(s);
        if (gc != nullptr) XFreeGC(display, gc);
        if (display != nullptr) XFlush(display);
    }

    bool createStaging(Staging& s, Visual* visual, int depth) {
        s.image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &s.segment,
                                  kStagingWidth, kStagingHeight);
        if (s.image == nullptr || s.image->bits_per_pixel != 32 || s.image->byte_order != nativeByteOrder() ||
            s.image->red_mask != kRedMask || s.image->green_mask != kGreenMask ||
            s.image->blue_mask != kBlueMask)
            return false;
        const std::size_t bytes = static_cast<std::size_t>(s.image->bytes_per_line) * kStagingHeight;
        // Readable and writable by this user only (the X server runs as a user who may read it).
        s.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (s.segment.shmid < 0) return false;
        void* address = shmat(s.segment.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(s.segment.shmid, IPC_RMID, nullptr);
            return false;
        }
        s.segment.shmaddr = s.image->data = static_cast<char*>(address);
        s.segment.readOnly = False;
        attachRefused = false;
        XErrorHandler previous = XSetErrorHandler(trapErrors);
        const bool sent = XShmAttach(display, &s.segment) != 0;
        XSync(display, False);
        XSetErrorHandler(previous);
        // Marked for removal at once: it goes when both sides let go, also after a crash.
        shmctl(s.segment.shmid, IPC_RMID, nullptr);
        s.attached = sent && !attachRefused;
        return s.attached;
    }

    void release(Staging& s) {
        if (s.attached) XShmDetach(display, &s.segment);
        s.attached = false;
        if (s.image != nullptr) {
            s.image->data = nullptr;  // the segment's, not Xlib's to free
            XDestroyImage(s.image);
            s.image = nullptr;
        }
        if (s.segment.shmaddr != nullptr) shmdt(s.segment.shmaddr);
        s.segment.shmaddr = nullptr;
    }
};

SdlX11Presenter::SdlX11Presenter(std::unique_ptr<Connection> connection) : x(std::move(connection)) {}

SdlX11Presenter::~SdlX11Presenter() = default;

std::unique_ptr<SdlX11Presenter> SdlX11Presenter::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = info.info.x11.display;
    connection->window = info.info.x11.window;
    if (XShmQueryExtension(connection->display) == False) return nullptr;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection->display, connection->window, &attributes) == 0) return nullptr;
    for (Connection::Staging& s : connection->staging)
        if (!connection->createStaging(s, attributes.visual, attributes.depth)) return nullptr;
    connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
    if (connection->gc == nullptr) return nullptr;
    return std::unique_ptr<SdlX11Presenter>(new SdlX11Presenter(std::move(connection)));
}

bool SdlX11Presenter::placeBoxes(std::span<const SDL_Rect> boxes, int width, int height,
                                 std::span<Place> places) {
    if (places.size() < boxes.size()) return false;
    int shelfTop = 0;
    int shelfHeight = 0;
    int left = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SDL_Rect& box = boxes[i];
        places[i] = Place{};
        if (box.w <= 0 || box.h <= 0) continue;
        if (box.w > width || box.h > height) return false;
        if (left + box.w > width) {
            shelfTop += shelfHeight;
            shelfHeight = 0;
            left = 0;
        }
        if (shelfTop + box.h > height) return false;
        places[i] = Place{left, shelfTop};
        left += box.w;
        shelfHeight = std::max(shelfHeight, box.h);
    }
    return true;
}

bool SdlX11Presenter::present(const SDL_Surface* surface, std::span<const SDL_Rect> boxes) {
    if (surface == nullptr || surface->pixels == nullptr || surface->format->BytesPerPixel != 4 ||
        surface->format->Rmask != kRedMask || surface->format->Gmask != kGreenMask ||
        surface->format->Bmask != kBlueMask || boxes.size() > kMostBoxes)
        return false;
    std::array<SDL_Rect, kMostBoxes> clipped{};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (SDL_IntersectRect(&boxes[i], &whole, &clipped[i]) == SDL_FALSE) clipped[i] = SDL_Rect{};
    const std::span<const SDL_Rect> sent(clipped.data(), boxes.size());
    std::array<Place, kMostBoxes> places{};
    if (!placeBoxes(sent, kStagingWidth, kStagingHeight, places)) return false;

    Connection::Staging& staging = x->staging[x->next];
    x->next = (x->next + 1) % x->staging.size();
    // Two frames ago this image was put from; the server has nearly always done that by now
    // (its notes came with this frame's events), else it is waited for once.
    if (LastKnownRequestProcessed(x->display) < staging.lastPut) XSync(x->display, False);
    XImage* image = staging.image;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const SDL_Rect& box = sent[i];
        for (int row = 0; row < box.h; ++row) {
            const auto* from = static_cast<const unsigned char*>(surface->pixels) +
                               static_cast<std::ptrdiff_t>(box.y + row) * surface->pitch + box.x * 4;
            char* to = image->data + static_cast<std::ptrdiff_t>(places[i].y + row) * image->bytes_per_line +
                       places[i].x * 4;
            std::memcpy(to, from, static_cast<std::size_t>(box.w) * 4);
        }
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const SDL_Rect& box = sent[i];
        if (box.w <= 0 || box.h <= 0) continue;
        XShmPutImage(x->display, x->window, x->gc, image, places[i].x, places[i].y, box.x, box.y,
                     static_cast<unsigned>(box.w), static_cast<unsigned>(box.h), True);
    }
    staging.lastPut = NextRequest(x->display) - 1;
    XFlush(x->display);
    return true;
}
