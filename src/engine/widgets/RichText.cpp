/*
 * Builds a text from a list of runs and derives the rest from that list. A change to the runs, the
 * wrap width or the alignment ends in rebuild, which lays the text out, stores the pieces and
 * replaces the label children. Hit tests and underlines read those same pieces, so they agree with
 * the labels on screen. Pieces refer to runs by index, so the two lists must change together.
 */
#include "engine/widgets/RichText.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/TouchListener.h"

namespace {

// Thickness of a link's underline relative to its font size, and its least thickness; the
// line sits this share of the font size above the bottom of the text box (below the baseline,
// above the descenders' room).
constexpr float kUnderlineRatio = 1.0f / 16.0f;
constexpr float kUnderlineMinimum = 1.0f;
constexpr float kUnderlineRaise = 0.1f;

Size measureWithEngine(const RichTextFont& font, std::string_view text) {
    Engine* engine = Engine::current();
    if (!engine || text.empty()) return Size();
    const TextRequest request{font.fontName, font.fontSize, std::string(text), 0.0f, TextAlign::Left, 1.0f};
    return engine->getBackend().measureText(request);
}

}  // namespace

RefPtr<RichText> RichText::create() {
    RefPtr<RichText> text(new RichText());
    if (!text->init()) return nullptr;
    return text;
}

bool RichText::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // The handlers capture this without owning it, so they are valid only while the node lives.
    listener->onTouchBegan = [this](const Touch& touch) { return handleTouchBegan(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { handleTouchEnded(touch); };
    listener->onTouchCancelled = [this](const Touch&) { pressedLinkRun_ = -1; };
    addTouchListener(listener);
    return true;
}

void RichText::addTextRun(std::string_view text, Color3 colour, std::string_view fontName, float fontSize) {
    addRun({std::string(text), colour, {std::string(fontName), fontSize}, {}});
}

void RichText::addLinkRun(std::string_view text, Color3 colour, std::string_view fontName, float fontSize,
                          std::string_view url) {
    // The url alone marks a link: a run added here with an empty url behaves as plain text.
    addRun({std::string(text), colour, {std::string(fontName), fontSize}, std::string(url)});
}

void RichText::addRun(Run run) {
    runs_.push_back(std::move(run));
    rebuild();
}

void RichText::removeAllRuns() {
    runs_.clear();
    rebuild();
}

void RichText::setWrapWidth(float width) {
    // Negative widths and NaN fail the comparison and become 0, which turns wrapping off.
    wrapWidth_ = width > 0.0f ? width : 0.0f;
    rebuild();
}

void RichText::setAlignment(TextAlign align) {
    align_ = align;
    rebuild();
}

void RichText::rebuild() {
    // Run indexes may shift, so a press in progress is dropped; lifting that finger then fires
    // nothing.
    pressedLinkRun_ = -1;
    std::vector<std::string> texts;
    std::vector<RichTextFont> fonts;
    for (const Run& run : runs_) {
        texts.push_back(run.text);
        fonts.push_back(run.font);
    }
    RichTextLayout::Result layout =
        RichTextLayout::layOut(texts, fonts, wrapWidth_, align_, measureWithEngine);
    pieces_ = std::move(layout.pieces);
    lineCount_ = layout.lineCount;
    setContentSize(layout.size);

    removeAllChildren();
    for (const RichTextPiece& piece : pieces_) {
        const Run& run = runs_[piece.runIndex];
        RefPtr<Label> label = Label::createWithSystemFont(piece.text, run.font.fontName, run.font.fontSize);
        // The piece stays in pieces_ even without a label, so a link keeps its box and underline.
        if (!label) continue;
        // With a bottom-left anchor the label's position is exactly the origin of its box.
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        label->setPosition(piece.box.origin);
        label->setColor(run.colour);
        addChild(label);
    }
    requestRedraw();
}

int RichText::findLinkRunAt(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    // A link wrapped over two lines has two pieces with one run index, so pressing the first and
    // lifting on the second still counts as the same link.
    for (const RichTextPiece& piece : pieces_) {
        if (!runs_[piece.runIndex].url.empty() && piece.box.containsPoint(local)) {
            return static_cast<int>(piece.runIndex);
        }
    }
    return -1;
}

std::string RichText::findLinkAt(Vec2 worldPoint) const {
    const int run = findLinkRunAt(worldPoint);
    return run < 0 ? std::string() : runs_[run].url;
}

std::vector<Rect> RichText::getLinkBoxes() const {
    std::vector<Rect> boxes;
    for (const RichTextPiece& piece : pieces_) {
        if (!runs_[piece.runIndex].url.empty()) boxes.push_back(piece.box);
    }
    return boxes;
}

bool RichText::handleTouchBegan(const Touch& touch) {
    pressedLinkRun_ = findLinkRunAt(touch.location);
    return pressedLinkRun_ >= 0;
}

void RichText::handleTouchEnded(const Touch& touch) {
    const int pressed = pressedLinkRun_;
    // Cleared before the handler runs, so no early return or handler call leaves a stale press
    // behind.
    pressedLinkRun_ = -1;
    if (pressed < 0 || findLinkRunAt(touch.location) != pressed || !linkHandler_) return;
    // The handler may remove this text; keep it and the handler alive for the call.
    RefPtr<RichText> keepAlive(this);
    const RichTextLinkHandler handler = linkHandler_;
    // Copied because the handler may change the runs, which would leave a reference into runs_
    // dangling.
    const std::string url = runs_[pressed].url;
    handler(url);
}

void RichText::draw(Renderer& renderer, const Transform& toWorld) {
    for (const RichTextPiece& piece : pieces_) {
        const Run& run = runs_[piece.runIndex];
        if (run.url.empty()) continue;
        // At font size 24 the line is 1.5 thick and sits 2.4 above the box's bottom; at size 12
        // the ratio gives 0.75, so the minimum of 1 applies.
        const float thickness = std::max(kUnderlineMinimum, run.font.fontSize * kUnderlineRatio);
        const Rect underline(piece.box.origin.x, piece.box.origin.y + run.font.fontSize * kUnderlineRaise,
                             piece.box.size.width, thickness);
        // Underlines are not child nodes, so the node's alpha is passed in by hand to make them
        // fade with it.
        renderer.drawRect(toWorld, underline, Color4(run.colour, getDrawColour().a));
    }
}
