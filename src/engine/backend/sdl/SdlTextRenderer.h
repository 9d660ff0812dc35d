#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Size.h"
#include "engine/TextRequest.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
class SdlFontLibrary;

// Lays out and renders text: lines broken at '\n' and, with a wrap width, between words or
// between any two Chinese characters; each character drawn with the requested font when it has
// the glyph, else with the fallback font (so Chinese inside an "Arial" label shows real glyphs).
// White text on transparent pixels; the engine tints it. Main thread only.
class SdlTextRenderer {
public:
    explicit SdlTextRenderer(SdlFontLibrary& fonts);

    // Size in pixels of the rendered text; 0 x 0 for an empty text or when no font opens. Each
    // distinct request is laid out once: labels measure again on every change of a property.
    Size measure(const TextRequest& request);
    // Forgets the sizes measured so far (the fonts changed).
    void forgetMeasurements() { measured.clear(); }
    // A new ARGB surface the caller frees, or null for an empty text or when no font opens.
    SDL_Surface* render(const TextRequest& request);
    // Asked once the text's size in pixels is known: an ARGB8888 surface at least that large,
    // every pixel transparent, that the text is drawn onto from its top-left corner; null when
    // none can be had. The caller keeps it.
    using TargetMaker = std::function<SDL_Surface*(int width, int height)>;
    // Draws the text onto the surface makeTarget gives (a locked texture's pixels, say); false
    // for an empty text, when no font opens or when makeTarget gave none.
    bool renderOnto(const TextRequest& request, const TargetMaker& makeTarget);

private:
    struct Run {
        std::string text;
        TTF_Font* font = nullptr;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int lineHeight = 0;
        int ascent = 0;
        bool empty() const { return lines.empty() || width <= 0 || lineHeight <= 0; }
    };
    Layout layOut(const TextRequest& request);

    SdlFontLibrary& fonts;
    // Sizes by request; emptied when it grows past kMostMeasurements (texts that change often,
    // such as counters, would otherwise pile up).
    std::unordered_map<std::string, Size> measured;
    static constexpr std::size_t kMostMeasurements = 2048;
};
