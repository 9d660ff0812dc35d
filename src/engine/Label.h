#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/TextAlign.h"
#include "engine/Texture.h"

// A text in a system font ("Arial", "Verdana-Bold", "Consolas"...), size in design points,
// coloured by the node colour (default white). Its content size is the measured text box
// (at least wrapWidth wide when wrapping). Rendered by the backend when first drawn after a
// change. Main thread only.
class Label : public Node {
public:
    // Main thread. A label of text; wrapWidth 0 = one line per '\n'. Null if init fails.
    static RefPtr<Label> createWithSystemFont(std::string_view text, std::string_view fontName,
                                              float fontSize, float wrapWidth = 0.0f,
                                              TextAlign align = TextAlign::Left);

    bool initWithSystemFont(std::string_view text, std::string_view fontName, float fontSize, float wrapWidth,
                            TextAlign align);

    // Main thread. Text (UTF-8), font name and size (design points); each change remeasures
    // the content size at once.
    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // Main thread. Width in design points at which lines wrap (0 = none).
    void setWrapWidth(float width);
    float getWrapWidth() const { return wrapWidth_; }
    // Main thread. How lines sit in the box (matters for several lines or a wrap width).
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return align_; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    Label() = default;

private:
    void remeasure();
    void renderIfStale();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
    float wrapWidth_ = 0.0f;
    TextAlign align_ = TextAlign::Left;
    RefPtr<Texture> texture_;
    float texturePixelsPerPoint_ = 0.0f;
    bool stale_ = true;
    // Where the text picture goes in the box and its id, kept while the picture, the box and
    // every texture's picture stay as they were (see Texture::getPictureGeneration).
    bool quadStale_ = true;
    TextureId quadTexture_ = 0;
    std::uint64_t quadGeneration_ = 0;
    Size quadBox_;
    Rect quadRect_;
};
