/*
 * Lays out and draws text in two stages. Setters store their value and call remeasure, which sizes
 * the node at once at scale 1 and drops the old picture. The picture is fetched from the engine's
 * texture cache later, when draw calls renderIfStale with the director's current content scale.
 * draw then keeps the placed rectangle and texture id until the picture, the box or the global
 * picture generation changes.
 */
#include "engine/Label.h"

#include "engine/Engine.h"
#include "engine/Renderer.h"

RefPtr<Label> Label::createWithSystemFont(std::string_view text, std::string_view fontName, float fontSize,
                                          float wrapWidth, TextAlign align) {
    RefPtr<Label> label(new Label());
    if (!label->initWithSystemFont(text, fontName, fontSize, wrapWidth, align)) return nullptr;
    return label;
}

bool Label::initWithSystemFont(std::string_view text, std::string_view fontName, float fontSize,
                               float wrapWidth, TextAlign align) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = std::string(text);
    fontName_ = std::string(fontName);
    // A size of zero or less becomes 12 here, whereas setFontSize ignores such a size and keeps
    // the old one.
    fontSize_ = fontSize > 0.0f ? fontSize : 12.0f;
    wrapWidth_ = wrapWidth > 0.0f ? wrapWidth : 0.0f;
    align_ = align;
    remeasure();
    return true;
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    remeasure();
}

void Label::setFontName(std::string_view fontName) {
    fontName_ = std::string(fontName);
    remeasure();
}

void Label::setFontSize(float size) {
    if (size <= 0.0f) return;
    fontSize_ = size;
    remeasure();
}

void Label::setWrapWidth(float width) {
    wrapWidth_ = width > 0.0f ? width : 0.0f;
    remeasure();
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    remeasure();
}

void Label::remeasure() {
    stale_ = true;
    texture_ = nullptr;
    Engine* engine = Engine::current();
    if (!engine) {
        setContentSize({});
        return;
    }
    TextRequest request{fontName_, fontSize_, text_, wrapWidth_, align_, 1.0f};
    Size measured = text_.empty() ? Size{} : engine->getBackend().measureText(request);
    // The box takes the full wrap width even for shorter or empty text, which gives centre and
    // right alignment room to work in.
    if (wrapWidth_ > 0.0f) measured.width = wrapWidth_;
    setContentSize(measured);
    requestRedraw();
}

void Label::renderIfStale() {
    Engine* engine = Engine::current();
    if (!engine) return;
    const float scale = engine->getDirector().getContentScale();
    // The scale is compared as well, so going from 1 to 2 pixels per point fetches a sharper
    // picture without any setter being called.
    if (!stale_ && scale == texturePixelsPerPoint_) return;
    stale_ = false;
    quadStale_ = true;
    texturePixelsPerPoint_ = scale;
    texture_ = nullptr;
    if (text_.empty()) return;
    // Rasterised for the window's own pixels, and shared with every label of the same text.
    texture_ = engine->getTextureCache().addText({fontName_, fontSize_, text_, wrapWidth_, align_, scale});
}

void Label::draw(Renderer& renderer, const Transform& toWorld) {
    renderIfStale();
    if (!texture_) return;
    const Size box = getContentSize();
    if (quadStale_ || !(box == quadBox_) || quadGeneration_ != Texture::getPictureGeneration()) {
        quadStale_ = false;
        quadBox_ = box;
        // Taken before asking for the id, which may read the picture again and move the count.
        quadGeneration_ = Texture::getPictureGeneration();
        const Size size = texture_->getContentSize();
        const float w = size.width;
        const float h = size.height;
        float x = 0.0f;
        // With a box 200 wide and a picture 80 wide, Center gives x = 60 and Right gives x = 120.
        if (align_ == TextAlign::Center) x = (box.width - w) * 0.5f;
        if (align_ == TextAlign::Right) x = box.width - w;
        quadRect_ = Rect(x, box.height - h, w, h);
        quadTexture_ = texture_->getId();
    }
    renderer.drawQuad(toWorld, quadRect_, quadTexture_, QuadUv{}, getDrawColour());
}
