/*
 * Turns a text request into positioned runs of glyphs and draws them in white. Layout goes through
 * three steps: characters become break units with a font each, units fill lines, and finished
 * lines are measured. Measuring and drawing both go through that same layout, so a size reported
 * earlier matches the surface asked for later, as long as the fonts stay the same. Measured sizes
 * are kept by request, while drawing lays the text out afresh. Fonts come from the shared library
 * at a pixel size derived from the request.
 */
#include "engine/backend/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlFontLibrary.h"

namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t offset = 0;  // first byte in the text
    std::size_t length = 0;  // bytes
};

// Decodes UTF-8; a malformed byte becomes U+FFFD covering that one byte.
std::vector<CodePoint> decodeUtf8(const std::string& text) {
    std::vector<CodePoint> points;
    std::size_t i = 0;
    while (i < text.size()) {
        // Unsigned, because a plain char may be negative and the shifts below would then match no
        // lead pattern.
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 0;
        // The lead byte gives the top bits and each continuation byte adds six. For E4 B8 AD the
        // lead leaves 4, then 0x138, then 0x4e2d.
        char32_t value = length == 1   ? lead
                         : length == 2 ? (lead & 0x1f)
                         : length == 3 ? (lead & 0x0f)
                                       : (lead & 0x07);
        // The length is checked before any continuation byte is read, so a sequence cut off by the
        // end of the text counts as malformed.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) valid = false;
            value = (value << 6) | (next & 0x3f);
        }
        if (!valid) {
            points.push_back({0xfffd, i, 1});
            // Stepping one byte, not the announced length, lets a good character right after a
            // broken lead still be decoded.
            ++i;
            continue;
        }
        points.push_back({value, i, length});
        i += length;
    }
    return points;
}

bool isWideScript(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

// Punctuation that may not begin a line (it stays with the character before it).
bool isClosingPunctuation(char32_t c) {
    static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'；', U'：', U'？', U'！', U'）',
                                            U'」', U'』', U'》', U'〉', U'】', U'”',  U'’',  U'…',
                                            U',',  U'.',  U';',  U':',  U'?',  U'!',  U')'};
    for (char32_t closing : kClosing)
        if (c == closing) return true;
    return false;
}

bool hasGlyph(TTF_Font* font, char32_t c) {
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    // TTF_SizeUTF8 returns 0 on success; a failed measure counts as zero width.
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

}  // namespace

// Keeps a reference, so the library must outlive this object.
SdlTextRenderer::SdlTextRenderer(SdlFontLibrary& library) : fonts(library) {}

SdlTextRenderer::Layout SdlTextRenderer::layOut(const TextRequest& request) {
    Layout layout;
    if (request.text.empty()) return layout;
    // Rounded to whole pixels and at least 1: 15 points at 1.5 pixels per point is 22.5 and gives
    // 23.
    int pixelSize = std::max(1, static_cast<int>(std::lround(request.fontSize * request.pixelsPerPoint)));
    TTF_Font* primary = fonts.getFont(request.fontName, pixelSize);
    if (primary == nullptr) return layout;
    // Characters the named font lacks come from the game's own cut of its Chinese face, and
    // those it lacks too (a name typed by the player) from the installed one.
    TTF_Font* bundled = nullptr;
    TTF_Font* fallback = nullptr;
    // Remembers the request itself, so a null answer is not asked for again at each missing glyph.
    bool bundledAsked = false;
    bool usedBundled = false;
    bool usedFallback = false;
    const int wrapPixels = static_cast<int>(request.wrapWidth * request.pixelsPerPoint);

    // 1. Choose a font for every character and cut the text into break units: a word, one
    //    space, or one wide-script character (those may break anywhere).
    struct Unit {
        std::vector<Run> runs;
        int width = 0;
        bool space = false;
        bool newline = false;
    };
    std::vector<Unit> units;
    auto appendTo = [&](Unit& unit, const CodePoint& point, TTF_Font* font) {
        std::string bytes = request.text.substr(point.offset, point.length);
        // A unit holds several runs when its characters need different fonts; a new run starts
        // where the font changes.
        if (unit.runs.empty() || unit.runs.back().font != font) unit.runs.push_back({"", font, 0});
        unit.runs.back().text += bytes;
    };
    bool inWord = false;
    for (const CodePoint& point : decodeUtf8(request.text)) {
        if (point.value == '\n') {
            units.push_back({{}, 0, false, true});
            inWord = false;
            continue;
        }
        // Dropped, so "\r\n" gives one line break and no stray glyph.
        if (point.value == '\r') continue;
        // Stays the choice when no font has the glyph, so the character is still laid out.
        TTF_Font* font = primary;
        if (!hasGlyph(primary, point.value)) {
            if (!bundledAsked) {
                bundled = fonts.getBundledFont(pixelSize);
                bundledAsked = true;
            }
            if (hasGlyph(bundled, point.value)) {
                font = bundled;
                usedBundled = true;
            } else {
                if (fallback == nullptr) fallback = fonts.getFallbackFont(pixelSize);
                if (hasGlyph(fallback, point.value)) {
                    font = fallback;
                    usedFallback = true;
                }
            }
        }
        bool space = point.value == ' ' || point.value == '\t';
        bool wide = isWideScript(point.value);
        // Joining the previous unit keeps the mark on that unit's line. At the start of the text,
        // after a space or after a newline there is nothing to join, and it is treated like any
        // other character.
        bool joinsPrevious = isClosingPunctuation(point.value) && !units.empty() && !units.back().space &&
                             !units.back().newline;
        if (!joinsPrevious && (space || wide || !inWord)) units.push_back({{}, 0, space, false});
        appendTo(units.back(), point, font);
        // A narrow mark such as ',' leaves this true even after a wide character, so a letter
        // following it joins the same unit.
        inWord = !space && !wide;
    }
    // Only wrapping needs the width of each unit; without it one measure per line (step 3)
    // serves, which spares a shaping call per word or Chinese character.
    if (wrapPixels > 0) {
        for (Unit& unit : units) {
            for (Run& run : unit.runs) {
                run.width = textWidth(run.font, run.text);
                unit.width += run.width;
            }
        }
    }

    // 2. Fill lines greedily; a word wider than the whole line is cut between characters.
    layout.lines.emplace_back();
    auto addRuns = [&](const std::vector<Run>& runs) {
        Line& line = layout.lines.back();
        for (const Run& run : runs) {
            // Merging neighbours with the same font lets step 3 shape them as one string. The
            // widths summed so far no longer hold for merged runs, which is why they are measured
            // again there.
            if (!line.runs.empty() && line.runs.back().font == run.font)
                line.runs.back().text += run.text;
            else
                line.runs.push_back(run);
        }
    };
    int lineWidth = 0;
    for (const Unit& unit : units) {
        if (unit.newline) {
            layout.lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        // With a wrap at 100 and 80 used, a unit of 20 still fits and one of 30 breaks. An empty
        // line is never broken, which would leave a blank line before a unit that is too wide.
        if (wrapPixels > 0 && lineWidth > 0 && lineWidth + unit.width > wrapPixels) {
            layout.lines.emplace_back();
            lineWidth = 0;
            // The space that caused the break is swallowed, so the next word starts at the left
            // edge.
            if (unit.space) continue;
        }
        // The line is empty here: with anything on it, a unit this wide has just caused the break
        // above.
        if (wrapPixels > 0 && unit.width > wrapPixels && !unit.space) {
            for (const Run& run : unit.runs) {
                for (const CodePoint& point : decodeUtf8(run.text)) {
                    Run piece{run.text.substr(point.offset, point.length), run.font, 0};
                    piece.width = textWidth(piece.font, piece.text);
                    // Closing punctuation may run past the wrap width rather than begin a line.
                    if (lineWidth > 0 && lineWidth + piece.width > wrapPixels &&
                        !isClosingPunctuation(point.value)) {
                        layout.lines.emplace_back();
                        lineWidth = 0;
                    }
                    addRuns({piece});
                    lineWidth += piece.width;
                }
            }
            continue;
        }
        addRuns(unit.runs);
        lineWidth += unit.width;
    }

    // 3. Measure lines as they will be drawn (whole runs, with kerning), trailing spaces
    //    included only where the text has them.
    for (Line& line : layout.lines) {
        line.width = 0;
        for (Run& run : line.runs) {
            run.width = textWidth(run.font, run.text);
            line.width += run.width;
        }
        layout.width = std::max(layout.width, line.width);
    }
    int ascent = TTF_FontAscent(primary);
    // SDL_ttf reports the descent as a negative number below the baseline.
    int descent = -TTF_FontDescent(primary);
    int skip = TTF_FontLineSkip(primary);
    // Fonts that were looked up but supplied no character are left out, so they cannot make the
    // lines taller.
    for (TTF_Font* other : {usedBundled ? bundled : nullptr, usedFallback ? fallback : nullptr}) {
        if (other == nullptr) continue;
        ascent = std::max(ascent, TTF_FontAscent(other));
        descent = std::max(descent, -TTF_FontDescent(other));
        skip = std::max(skip, TTF_FontLineSkip(other));
    }
    layout.ascent = ascent;
    // Ascent 15 and descent 5 with a skip of 18 give 20, so glyphs of neighbouring lines do not
    // overlap.
    layout.lineHeight = std::max(skip, ascent + descent);
    return layout;
}

Size SdlTextRenderer::measure(const TextRequest& request) {
    std::string key = request.fontName;
    key += '\n';
    key += std::to_string(request.fontSize) + ' ' + std::to_string(request.wrapWidth) + ' ' +
           std::to_string(static_cast<int>(request.align)) + ' ' + std::to_string(request.pixelsPerPoint) +
           '\n';
    // The text goes last because it may itself contain the separators used above.
    key += request.text;
    if (auto found = measured.find(key); found != measured.end()) return found->second;
    Layout layout = layOut(request);
    Size size;
    // An empty layout leaves the default size, which is remembered like any other.
    if (!layout.empty())
        size = {static_cast<float>(layout.width),
                static_cast<float>(layout.lineHeight * layout.lines.size())};
    // Emptied before inserting, so the table never holds more than the limit.
    if (measured.size() >= kMostMeasurements) measured.clear();
    measured.emplace(std::move(key), size);
    return size;
}

SDL_Surface* SdlTextRenderer::render(const TextRequest& request) {
    SDL_Surface* surface = nullptr;
    // Captures the surface by reference, so it is at hand after drawing, to return or to free.
    auto makeSurface = [&surface](int width, int height) {
        // SDL makes it transparent: every byte zero.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        return surface;
    };
    if (renderOnto(request, makeSurface)) return surface;
    // Does nothing when the surface was never created.
    SDL_FreeSurface(surface);
    return nullptr;
}

bool SdlTextRenderer::renderOnto(const TextRequest& request, const TargetMaker& makeTarget) {
    Layout layout = layOut(request);
    if (layout.empty()) return false;
    int height = layout.lineHeight * static_cast<int>(layout.lines.size());
    SDL_Surface* target = makeTarget(layout.width, height);
    if (target == nullptr) return false;
    const SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (const Line& line : layout.lines) {
        int x = 0;
        // Lines are aligned within the widest line, not the wrap width: a line of 60 in a layout
        // of 100 starts at 20 when centred and at 40 when right-aligned.
        if (request.align == TextAlign::Center)
            x = (layout.width - line.width) / 2;
        else if (request.align == TextAlign::Right)
            x = layout.width - line.width;
        for (const Run& run : line.runs) {
            SDL_Surface* piece = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
            if (piece != nullptr) {
                // Runs do not overlap: copy the pixels as they are, alpha included.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                // Lowers a run with a smaller ascent so that all baselines meet: 20 for the layout
                // and 16 for the run put it 4 pixels down.
                SDL_Rect where{x, top + layout.ascent - TTF_FontAscent(run.font), piece->w, piece->h};
                SDL_BlitSurface(piece, nullptr, target, &where);
                SDL_FreeSurface(piece);
            }
            // Advances by the measured width even when rendering failed, so later runs keep their
            // places.
            x += run.width;
        }
        top += layout.lineHeight;
    }
    return true;
}
