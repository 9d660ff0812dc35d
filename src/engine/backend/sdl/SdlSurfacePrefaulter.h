#pragma once

struct SDL_Surface;

// Makes the pages of the window's surface present before a frame first draws into them. With the
// software renderer that surface is fresh shared memory (the X server's image) at the first
// frame and after every resize; drawn into as it stands, each of its pages is a separate page
// fault, which costs several times more than the same pages made present in one call. Where the
// kernel cannot do that in one call, nothing changes. Main thread only.
class SdlSurfacePrefaulter {
public:
    // Makes surface's pixels present if they are not the ones made present last (null: nothing).
    void prepare(SDL_Surface* surface);

private:
    const void* pixels = nullptr;
    long long bytes = 0;
};
