// Where a frame's changed boxes go in a staging image: inside it, never on top of each other,
// and a refusal (the caller presents the usual way) when they do not fit. Putting them needs an
// X server; the end-to-end check runs the game on one.
#include "engine/backend/sdl/SdlX11Presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<SDL_Rect> boxes;
    bool fits;
};

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(SdlX11Presenter, PlacesBoxesInsideTheStagingImageWithoutOverlapOrRefuses) {
    constexpr int kWidth = 100;
    constexpr int kHeight = 50;
    const std::vector<Case> cases = {
        {"one box", {{300, 200, 42, 42}}, true},
        {"a row of boxes on one shelf", {{0, 0, 30, 10}, {5, 5, 30, 20}, {9, 9, 40, 5}}, true},
        {"boxes that need a second shelf", {{0, 0, 60, 20}, {0, 0, 60, 20}, {0, 0, 40, 30}}, true},
        {"exactly the whole image", {{7, 7, kWidth, kHeight}}, true},
        {"empty boxes take no room", {{0, 0, 0, 10}, {0, 0, 10, -1}, {0, 0, kWidth, kHeight}}, true},
        {"wider than the image", {{0, 0, kWidth + 1, 1}}, false},
        {"taller than the image", {{0, 0, 1, kHeight + 1}}, false},
        {"shelves run out", {{0, 0, 60, 30}, {0, 0, 60, 30}}, false},
        {"nothing to place", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SdlX11Presenter::Place> places(c.boxes.size());
        ASSERT_EQ(SdlX11Presenter::placeBoxes(c.boxes, kWidth, kHeight, places), c.fits);
        if (!c.fits) continue;
        std::vector<SDL_Rect> placed;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            if (c.boxes[i].w <= 0 || c.boxes[i].h <= 0) continue;
            const SDL_Rect at{places[i].x, places[i].y, c.boxes[i].w, c.boxes[i].h};
            EXPECT_GE(at.x, 0);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.x + at.w, kWidth);
            EXPECT_LE(at.y + at.h, kHeight);
            for (const SDL_Rect& other : placed) EXPECT_FALSE(overlaps(at, other)) << i;
            placed.push_back(at);
        }
    }
}

TEST(SdlX11Presenter, IsNotSetUpForAWindowThatIsNotOnX) {
    EXPECT_EQ(SdlX11Presenter::forWindow(nullptr), nullptr);
}
