#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

// Which texels of a picture are wholly opaque, read once from its decoded pixels, so drawing can
// tell whether a part of it (a sprite frame of a sheet, say) hides everything below it. Kept as
// the runs of texels that are not opaque, row by row: a photograph-like background holds none,
// a sheet of round pieces a few per row. Main thread only.
class SdlOpacityMap {
public:
    // The map of surface. A surface without an alpha channel or colour key is opaque throughout;
    // one whose pixels cannot be read here (a palette, a colour key, an odd size) is opaque nowhere.
    static SdlOpacityMap of(SDL_Surface* surface);

    // True when every texel of the rectangle (x, y, width, height) is opaque; false when any is
    // not, or when the rectangle is empty or reaches outside the picture.
    bool isOpaque(int x, int y, int width, int height) const;
    // The least inset, in texels from every side, that leaves an opaque rectangle inside
    // (x, y, width, height): 0 when it is opaque throughout, -1 when no inset does. A panel with
    // rounded or soft edges hides what lies under its middle.
    int opaqueInset(int x, int y, int width, int height) const;

private:
    struct Run {
        std::uint16_t begin, end;  // texels [begin, end) of one row
    };
    void scanRows(const SDL_Surface* surface);

    int width = 0;
    int height = 0;
    bool known = false;  // the texels were read (otherwise nothing counts as opaque)
    // Row y's runs are runs[rowStart[y]] up to runs[rowStart[y + 1]], left to right.
    std::vector<std::uint32_t> rowStart;
    std::vector<Run> runs;
};
