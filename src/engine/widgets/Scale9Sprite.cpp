#include "engine/widgets/Scale9Sprite.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Renderer.h"

RefPtr<Scale9Sprite> Scale9Sprite::createWithFile(std::string_view fileName, const Rect& rect,
                                                  const Rect& centre) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("scale9", "no engine to load a picture");
        return nullptr;
    }
    Texture* texture = engine->getTextureCache().addImage(fileName);
    if (!texture) return nullptr;
    const bool whole = rect.size.width <= 0.0f || rect.size.height <= 0.0f;
    RefPtr<SpriteFrame> frame =
        whole ? SpriteFrame::createWithTexture(texture) : SpriteFrame::createWithTexture(texture, rect);
    return createWithSpriteFrame(frame.get(), centre);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(std::string_view frameName, const Rect& centre) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("scale9", "no engine to find a sprite frame");
        return nullptr;
    }
    return createWithSpriteFrame(engine->getSpriteFrameCache().getSpriteFrameByName(frameName), centre);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& centre) {
    RefPtr<Scale9Sprite> sprite(new Scale9Sprite());
    if (!sprite->initWithSpriteFrame(frame, centre)) return nullptr;
    return sprite;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& centre) {
    if (!frame) {
        EngineLog::warn("scale9", "stretched picture without a frame");
        return false;
    }
    if (!Node::init()) return false;
    frame_ = frame;
    centre_ = NinePatchLayout::normaliseCentre(frame->getRect().size, centre);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::setCentreRect(const Rect& centre) {
    centre_ = NinePatchLayout::normaliseCentre(getOriginalSize(), centre);
    requestRedraw();
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    centre_ = NinePatchLayout::normaliseCentre(frame->getRect().size, centre_);
    requestRedraw();
}

NinePatchLayout::Patches Scale9Sprite::getPatches() const {
    return NinePatchLayout::computePatches(getOriginalSize(), centre_, getContentSize());
}

Vec2 Scale9Sprite::pictureToUv(Vec2 p) const {
    const Rect& cell = frame_->getRect();
    const Size texturePixels = frame_->getTexture() ? frame_->getTexture()->getPixelSize() : Size();
    if (texturePixels.width <= 0.0f || texturePixels.height <= 0.0f) return Vec2();
    // A rotated cell is stored turned a quarter clockwise: the picture's top-left corner sits at
    // the cell's top-right corner in the sheet.
    const Vec2 texel = frame_->isRotated()
                           ? Vec2(cell.origin.x + (cell.size.height - p.y), cell.origin.y + p.x)
                           : Vec2(cell.origin.x + p.x, cell.origin.y + p.y);
    return Vec2(texel.x / texturePixels.width, texel.y / texturePixels.height);
}

void Scale9Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    Texture* texture = frame_->getTexture();
    if (!texture) return;
    const Color4 colour(getDisplayedColor(), getDisplayedOpacity());
    for (const NinePatch& patch : getPatches()) {
        if (patch.isEmpty() || patch.source.size.width <= 0.0f || patch.source.size.height <= 0.0f) continue;
        const Rect& s = patch.source;
        QuadUv uv;
        uv.topLeft = pictureToUv(Vec2(s.getMinX(), s.getMinY()));
        uv.topRight = pictureToUv(Vec2(s.getMaxX(), s.getMinY()));
        uv.bottomLeft = pictureToUv(Vec2(s.getMinX(), s.getMaxY()));
        uv.bottomRight = pictureToUv(Vec2(s.getMaxX(), s.getMaxY()));
        renderer.drawQuad(toWorld, patch.target, texture->getId(), uv, colour);
    }
}
