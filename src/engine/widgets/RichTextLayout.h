#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/TextAlign.h"

// The font of one run of a rich text.
struct RichTextFont {
    std::string fontName;
    float fontSize = 12.0f;  // design points
};

// One piece of a laid-out line: a stretch of one run's text and where it stands.
struct RichTextPiece {
    std::size_t runIndex = 0;
    std::string text;
    Rect box;  // node coordinates, design points, origin bottom-left of the whole text
};

// Pure line breaking and placement of a rich text: runs of text in their own fonts placed one
// after another, broken at '\n' and, when a wrap width is set, before a word or a CJK character
// that would pass it. Value type, any thread (the measure function decides its own thread).
class RichTextLayout {
public:
    // Measures text in font; returns its box in design points.
    using MeasureFunction = std::function<Size(const RichTextFont& font, std::string_view text)>;

    struct Result {
        std::vector<RichTextPiece> pieces;  // in reading order
        Size size;                          // the box of the whole text
        int lineCount = 0;
    };

    // Any thread. Lays out runs (texts and fonts side by side, same length) inside wrapWidth
    // design points (0 = no wrapping) with the lines aligned as align. Runs whose fonts list is
    // shorter are ignored past its end. A word longer than the wrap width is broken between
    // characters.
    static Result layOut(const std::vector<std::string>& texts, const std::vector<RichTextFont>& fonts,
                         float wrapWidth, TextAlign align, const MeasureFunction& measure);

    // Any thread. Splits text into the units that a line may not break inside: one CJK (or any
    // non-ASCII) character, an ASCII word with the spaces after it, or a single "\n". A closing
    // mark ("。", "，", "》", "!", ...) stays with the unit before it and an opening mark ("《",
    // "（", ...) with the unit after it, so no line starts or ends with the wrong one.
    static std::vector<std::string> splitIntoBreakUnits(std::string_view text);
};
