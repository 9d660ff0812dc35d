#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color3.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/TextAlign.h"
#include "engine/Touch.h"
#include "engine/widgets/RichTextLayout.h"

// Called with the address of the link that was tapped.
using RichTextLinkHandler = std::function<void(const std::string& url)>;

// A text made of runs, each in its own colour and font, on one line or wrapped to a width.
// Some runs are links: drawn underlined, and a tap on one (finger down and up on the same
// link) calls the link handler with its address. A touch that begins on a link is claimed and
// swallowed; touches elsewhere pass through. The content size is the laid-out text's box
// (at least the wrap width wide); anchor (0.5, 0.5). Main thread only.
class RichText : public Node {
public:
    // Main thread. An empty text; never null.
    static RefPtr<RichText> create();
    bool init() override;

    // Main thread. Appends a run of plain text (fontSize in design points).
    void addTextRun(std::string_view text, Color3 colour, std::string_view fontName, float fontSize);
    // Main thread. Appends an underlined run that links to url.
    void addLinkRun(std::string_view text, Color3 colour, std::string_view fontName, float fontSize,
                    std::string_view url);
    // Main thread. Removes every run.
    void removeAllRuns();
    std::size_t getRunCount() const { return runs_.size(); }

    // Main thread. Width at which lines wrap (design points, 0 = only at '\n').
    void setWrapWidth(float width);
    float getWrapWidth() const { return wrapWidth_; }
    // Main thread. Alignment of the lines inside the box (default left).
    void setAlignment(TextAlign align);

    // Main thread. The function called on a tapped link (empty: taps do nothing).
    void setLinkHandler(RichTextLinkHandler handler) { linkHandler_ = std::move(handler); }
    // Main thread. The address of the link under the world point, or "" when there is none.
    std::string findLinkAt(Vec2 worldPoint) const;
    // Main thread. The boxes (node space) of the pieces of the link runs, in reading order.
    std::vector<Rect> getLinkBoxes() const;
    int getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    RichText() = default;

private:
    struct Run {
        std::string text;
        Color3 colour;
        RichTextFont font;
        std::string url;  // empty for plain text
    };
    void addRun(Run run);
    void rebuild();
    // The run index of the link piece under the world point, or -1.
    int findLinkRunAt(Vec2 worldPoint) const;
    bool handleTouchBegan(const Touch& touch);
    void handleTouchEnded(const Touch& touch);

    std::vector<Run> runs_;
    std::vector<RichTextPiece> pieces_;
    int lineCount_ = 0;
    float wrapWidth_ = 0.0f;
    TextAlign align_ = TextAlign::Left;
    RichTextLinkHandler linkHandler_;
    int pressedLinkRun_ = -1;
};
