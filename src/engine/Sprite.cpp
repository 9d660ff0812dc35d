/*
 * Reduces what a sprite shows to one textured quad for the renderer. Files, whole textures and
 * rectangles are first wrapped in a SpriteFrame, so a new picture arrives through the pointer
 * overload of setSpriteFrame. Setters only mark the quad stale and ask for a redraw; the next draw
 * has updateQuad work it out, and later draws reuse it.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Renderer.h"

namespace {

Texture* loadPicture(std::string_view fileName) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("sprite", "no engine to load \"" + std::string(fileName) + "\"");
        return nullptr;
    }
    return engine->getTextureCache().addImage(fileName);
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->init()) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithFile(std::string_view fileName) {
    return createWithTexture(loadPicture(fileName));
}

RefPtr<Sprite> Sprite::createWithFile(std::string_view fileName, const Rect& rect) {
    Texture* texture = loadPicture(fileName);
    if (!texture) return nullptr;
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect).get());
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(std::string_view frameName) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("sprite", "no engine to find frame \"" + std::string(frameName) + "\"");
        return nullptr;
    }
    return createWithSpriteFrame(engine->getSpriteFrameCache().getSpriteFrameByName(frameName));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->initWithSpriteFrame(frame)) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    // The temporary RefPtr keeps the new frame alive until this call ends; by then the sprite
    // holds its own reference.
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture).get());
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    invalidateQuad();
    setContentSize(frame->getOriginalSize());
    requestRedraw();
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
    Engine* engine = Engine::current();
    SpriteFrame* frame = engine ? engine->getSpriteFrameCache().getSpriteFrameByName(frameName) : nullptr;
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Clearing has its own branch because setSpriteFrame ignores null. The content size stays that
    // of the last picture.
    if (!texture) {
        frame_ = nullptr;
        invalidateQuad();
        requestRedraw();
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture).get());
}

bool Sprite::setTexture(std::string_view fileName) {
    Texture* texture = loadPicture(fileName);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

Texture* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture* texture = getTexture();
    if (!texture) return;
    // rect counts from the texture's corner, not from the current frame's. The new frame holds the
    // texture before the old frame is let go, so the texture survives the switch.
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect).get());
}

void Sprite::setFlippedX(bool flipped) {
    flipX_ = flipped;
    invalidateQuad();
    requestRedraw();
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    // quadStale_ covers this sprite's own changes; the count covers texture changes it is not told
    // of. The count is shared, so a change to one texture makes other sprites redo their quads
    // too.
    if (quadStale_ || quadGeneration_ != Texture::getPictureGeneration()) updateQuad();
    if (!quadDrawable_) return;
    renderer.drawQuad(toWorld, quadRect_, quadTexture_, quadUv_, getDrawColour());
}

void Sprite::updateQuad() {
    quadStale_ = false;
    // Cleared first, so that an early return below draws nothing instead of the previous quad.
    quadDrawable_ = false;
    // Taken before asking for the id: a picture read again now moves the count, and the next
    // frame then works the quad out again from the sizes read.
    quadGeneration_ = Texture::getPictureGeneration();
    if (!frame_ || !frame_->getTexture()) return;
    const Texture& texture = *frame_->getTexture();
    // Size in points, not pixels: a 400 pixel wide picture at 2 pixels per point counts as 200, so
    // a cell at x = 50 gives u = 0.25 for either variant.
    const Size atlas = texture.getContentSize();
    if (atlas.width <= 0 || atlas.height <= 0) return;
    const Rect& cell = frame_->getRect();
    const Size original = frame_->getOriginalSize();
    const Vec2 offset = frame_->getOffset();

    // The trimmed cell sits in the untrimmed picture, shifted by the frame's offset.
    const float x0 = (original.width - cell.size.width) * 0.5f + (flipX_ ? -offset.x : offset.x);
    // With an original of 100 x 80, a cell of 60 x 40 and an offset of (10, -5), x0 is 20 + 10 =
    // 30, or 20 - 10 = 10 when flipped, and y0 is 20 - 5 = 15.
    const float y0 = (original.height - cell.size.height) * 0.5f + offset.y;
    quadRect_ = Rect(x0, y0, cell.size.width, cell.size.height);

    QuadUv uv;
    if (!frame_->isRotated()) {
        const float u0 = cell.origin.x / atlas.width, u1 = (cell.origin.x + cell.size.width) / atlas.width;
        const float v0 = cell.origin.y / atlas.height, v1 = (cell.origin.y + cell.size.height) / atlas.height;
        uv = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    } else {
        // Stored turned a quarter clockwise: the picture's left edge is the stored top edge.
        const float u0 = cell.origin.x / atlas.width, u1 = (cell.origin.x + cell.size.height) / atlas.width;
        // Width and height trade places: a 60 x 40 cell at (0, 0) covers 40 x 60 of the sheet, so
        // in a 200 x 100 atlas u1 = 0.2 and v1 = 0.6.
        const float v0 = cell.origin.y / atlas.height, v1 = (cell.origin.y + cell.size.width) / atlas.height;
        uv = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    }
    // Swapping corners by name mirrors rotated and unrotated cells alike.
    if (flipX_) {
        std::swap(uv.bottomLeft, uv.bottomRight);
        std::swap(uv.topLeft, uv.topRight);
    }
    quadUv_ = uv;
    quadTexture_ = texture.getId();
    quadDrawable_ = true;
}
