/*
 * Breaks runs of text into lines and gives each stretch of text its box. Each run is cut into
 * units, the units are fed in order to a line breaker that measures them and starts a new line
 * when one does not fit, and the finished lines are then aligned and stacked. While lines fill, a
 * piece knows just its x from the line start; its final x and y come at the end, once the widest
 * line and the total height are known. Sizes come from the caller's measure function.
 */
#include "engine/widgets/RichTextLayout.h"

#include <algorithm>

namespace {

// Length in bytes of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // For example "é" as one code point begins with 0xC3 and takes 2 bytes, "。" begins with 0xE3
    // and takes 3.
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string> splitIntoCharacters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        // A sequence cut off at the end of the text is shortened to the bytes left, so the loop
        // stays inside the text.
        const std::size_t n =
            std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        characters.emplace_back(text.substr(i, n));
        i += n;
    }
    return characters;
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t';
}

// Marks that no line may start with (closing) or end with (opening), as Chinese and Japanese
// typesetting has it: they stay with the character they belong to.
bool isClosingMark(std::string_view c) {
    static constexpr std::string_view kClosing[] = {"。", "，", "、", "；", "：", "！", "？", "）", "」",
                                                    "』", "》", "〉", "】", "〕", "”",  "’",  "…",  "．",
                                                    ".",  ",",  "!",  "?",  ";",  ":",  ")"};
    for (std::string_view mark : kClosing)
        if (c == mark) return true;
    return false;
}

bool isOpeningMark(std::string_view c) {
    static constexpr std::string_view kOpening[] = {"（", "「", "『", "《", "〈", "【", "〔", "“", "‘", "("};
    for (std::string_view mark : kOpening)
        if (c == mark) return true;
    return false;
}

std::string_view firstCharacter(std::string_view unit) {
    if (unit.empty()) return unit;
    return unit.substr(0, std::min(utf8SequenceLength(static_cast<unsigned char>(unit[0])), unit.size()));
}

// A closing mark joins the unit before it, an opening mark the unit after it, so a line never
// starts with "。" nor ends with "《".
std::vector<std::string> keepMarksWithTheirWords(std::vector<std::string> units) {
    std::vector<std::string> kept;
    for (std::string& unit : units) {
        // Nothing joins a line break or a unit that ends in a space, so a break stays possible
        // there. The inner back() needs a non-empty unit, which splitIntoBreakUnits() guarantees.
        const bool previousJoinable =
            !kept.empty() && kept.back() != "\n" && !isAsciiSpace(kept.back().back());
        const bool previousOpens = !kept.empty() && isOpeningMark(kept.back());
        // For "《书》" the opening mark is kept first, "书" joins it because the previous unit opens,
        // and "》" joins because it closes, which leaves one unit.
        if (unit != "\n" && previousJoinable && (isClosingMark(firstCharacter(unit)) || previousOpens))
            kept.back() += unit;
        else
            kept.push_back(std::move(unit));
    }
    return kept;
}

// A line being filled: its pieces (x relative to the line start) and its extent.
struct LineInProgress {
    std::vector<RichTextPiece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

class LineBreaker {
public:
    LineBreaker(float wrapWidth, const RichTextLayout::MeasureFunction& measure)
        : wrapWidth_(wrapWidth), measure_(measure) {}

    void addUnit(std::size_t runIndex, const RichTextFont& font, const std::string& unit) {
        if (unit == "\n") {
            noteLineHeight(font);
            finishLine();
            return;
        }
        const Size unitSize = measure_(font, unit);
        if (!fits(unitSize.width)) {
            if (!current_.pieces.empty()) finishLine();
            // The line is empty by now, so a unit that still does not fit is wider than a whole
            // line. With a wrap width of 100 and 70 used, a unit of 40 moves to the next line,
            // while one of 120 is split into characters.
            if (!fits(unitSize.width) && unit.size() > 1) {
                addCharacters(runIndex, unit, font);
                return;
            }
        }
        place(runIndex, unit, unitSize);
    }

    std::vector<LineInProgress> takeLines() {
        // A line break at the very end adds no further line: "a\n" gives one line, "a\n\nb" gives
        // three.
        if (!current_.pieces.empty()) finishLine();
        return std::move(lines_);
    }

private:
    bool fits(float width) const { return wrapWidth_ <= 0.0f || current_.width + width <= wrapWidth_; }

    void addCharacters(std::size_t runIndex, const std::string& unit, const RichTextFont& font) {
        for (const std::string& character : splitIntoCharacters(unit)) {
            const Size size = measure_(font, character);
            // A character wider than the wrap width still goes on an empty line; without the check
            // for pieces, an empty line would be added ahead of it.
            if (!fits(size.width) && !current_.pieces.empty()) finishLine();
            place(runIndex, character, size);
        }
    }

    // Appends text to the line, joining it to the last piece when that one is of the same run.
    void place(std::size_t runIndex, const std::string& text, Size size) {
        if (!current_.pieces.empty() && current_.pieces.back().runIndex == runIndex) {
            RichTextPiece& last = current_.pieces.back();
            last.text += text;
            // Widths are summed from separate measurements; the joined text is not measured again.
            last.box.size.width += size.width;
            last.box.size.height = std::max(last.box.size.height, size.height);
        } else {
            RichTextPiece piece;
            piece.runIndex = runIndex;
            piece.text = text;
            piece.box = Rect(current_.width, 0.0f, size.width, size.height);
            current_.pieces.push_back(std::move(piece));
        }
        current_.width += size.width;
        current_.height = std::max(current_.height, size.height);
    }

    // An empty line still takes the height of its font.
    void noteLineHeight(const RichTextFont& font) {
        if (current_.pieces.empty()) current_.height = std::max(current_.height, measure_(font, " ").height);
    }

    void finishLine() {
        lines_.push_back(std::move(current_));
        // Moving a line copies its numbers, so width and height must be reset or the next line
        // would begin partly filled.
        current_ = LineInProgress();
    }

    float wrapWidth_;
    const RichTextLayout::MeasureFunction& measure_;
    LineInProgress current_;
    std::vector<LineInProgress> lines_;
};

float alignmentOffset(TextAlign align, float boxWidth, float lineWidth) {
    switch (align) {
        case TextAlign::Center:
            // In a box 100 wide a line of 60 moves right by 20 here, and by 40 when aligned right.
            return (boxWidth - lineWidth) * 0.5f;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Left:
            break;
    }
    return 0.0f;
}

}  // namespace

std::vector<std::string> RichTextLayout::splitIntoBreakUnits(std::string_view text) {
    std::vector<std::string> units;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            units.emplace_back("\n");
            ++i;
        } else if (c >= 0x80) {
            const std::size_t n = std::min(utf8SequenceLength(c), text.size() - i);
            units.emplace_back(text.substr(i, n));
            i += n;
        } else {
            // An ASCII word (or a run of spaces) with the spaces that follow it.
            std::size_t end = i;
            // When the text stands at a space this loop takes nothing and the next one takes the
            // run of spaces, so end moves past i either way and the outer loop ends.
            while (end < text.size() && !isAsciiSpace(text[end]) && text[end] != '\n' &&
                   static_cast<unsigned char>(text[end]) < 0x80) {
                ++end;
            }
            while (end < text.size() && isAsciiSpace(text[end])) ++end;
            units.emplace_back(text.substr(i, end - i));
            i = end;
        }
    }
    return keepMarksWithTheirWords(std::move(units));
}

RichTextLayout::Result RichTextLayout::layOut(const std::vector<std::string>& texts,
                                              const std::vector<RichTextFont>& fonts, float wrapWidth,
                                              TextAlign align, const MeasureFunction& measure) {
    Result result;
    if (!measure) return result;
    LineBreaker breaker(wrapWidth, measure);
    const std::size_t runCount = std::min(texts.size(), fonts.size());
    for (std::size_t run = 0; run < runCount; ++run) {
        // Each run is split by itself, so marks join units within a run, not across two.
        for (const std::string& unit : splitIntoBreakUnits(texts[run]))
            breaker.addUnit(run, fonts[run], unit);
    }
    std::vector<LineInProgress> lines = breaker.takeLines();

    // The wrap width is the least box width; without wrapping the widest line decides.
    float boxWidth = wrapWidth;
    float totalHeight = 0.0f;
    for (const LineInProgress& line : lines) {
        boxWidth = std::max(boxWidth, line.width);
        totalHeight += line.height;
    }
    // Lines stack downwards from the top of the box; pieces of a line share its bottom edge.
    float top = totalHeight;
    for (LineInProgress& line : lines) {
        const float bottom = top - line.height;
        const float offset = alignmentOffset(align, boxWidth, line.width);
        for (RichTextPiece& piece : line.pieces) {
            piece.box.origin = Vec2(piece.box.origin.x + offset, bottom);
            result.pieces.push_back(std::move(piece));
        }
        top = bottom;
    }
    result.size = Size(boxWidth, totalHeight);
    result.lineCount = static_cast<int>(lines.size());
    return result;
}
