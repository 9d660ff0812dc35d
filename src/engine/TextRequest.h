#pragma once

#include <string>

#include "engine/TextAlign.h"

// What to render or measure: a text in a named system font ("Arial", "Verdana-Bold",
// "Consolas"...; the backend resolves it, falling back to a font with Chinese glyphs).
struct TextRequest {
    std::string fontName;
    float fontSize = 12.0f;  // design points
    std::string text;        // UTF-8; '\n' breaks lines
    float wrapWidth = 0.0f;  // design points; 0 = no wrapping
    TextAlign align = TextAlign::Left;
    float pixelsPerPoint = 1.0f;  // render resolution; the size returned is in pixels
};
