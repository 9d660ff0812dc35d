#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Renderer.h"

namespace {

// The texture coordinate of a texel boundary, never a hair below it: a renderer that turns
// coordinates back into whole texels by truncation (the software one does) then finds the very
// texel the patch starts or ends at instead of its neighbour.
float texelToUv(float texel, float textureLength) {
    float uv = texel / textureLength;
    while (uv * textureLength < texel) uv = std::nextafter(uv, std::numeric_limits<float>::infinity());
    return uv;
}

}  // namespace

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

NinePatchLayout::Patches Scale9Sprite::getPatches() const {
    return NinePatchLayout::computePatches(getOriginalSize(), centre_, getContentSize());
}

Vec2 Scale9Sprite::pictureToUv(Vec2 p) const {
    const Rect& cell = frame_->getRect();
    const Size texturePixels = frame_->getTexture() ? frame_->getTexture()->getContentSize() : Size();
    if (texturePixels.width <= 0.0f || texturePixels.height <= 0.0f) return Vec2();
    // A rotated cell is stored turned a quarter clockwise: the picture's top-left corner sits at
    // the cell's top-right corner in the sheet.
    const Vec2 texel = frame_->isRotated()
                           ? Vec2(cell.origin.x + (cell.size.height - p.y), cell.origin.y + p.x)
                           : Vec2(cell.origin.x + p.x, cell.origin.y + p.y);
    return Vec2(texelToUv(texel.x, texturePixels.width), texelToUv(texel.y, texturePixels.height));
}

// The nine patches are drawn as one 4 x 4 grid of shared corners, so neighbouring patches meet
// on the same window pixels whatever the scale.
void Scale9Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    Texture* texture = frame_->getTexture();
    if (!texture) return;
    const NinePatchLayout::Patches patches = getPatches();
    // Grid lines: target x left to right, target y bottom to top; the picture's rows run from
    // its top, so grid row r meets picture line 3 - r.
    const std::array<float, 4> xs = {patches[0].target.getMinX(), patches[1].target.getMinX(),
                                     patches[2].target.getMinX(), patches[2].target.getMaxX()};
    const std::array<float, 4> ys = {patches[6].target.getMinY(), patches[3].target.getMinY(),
                                     patches[0].target.getMinY(), patches[0].target.getMaxY()};
    const std::array<float, 4> pictureXs = {patches[0].source.getMinX(), patches[1].source.getMinX(),
                                            patches[2].source.getMinX(), patches[2].source.getMaxX()};
    const std::array<float, 4> pictureYs = {patches[6].source.getMaxY(), patches[6].source.getMinY(),
                                            patches[3].source.getMinY(), patches[0].source.getMinY()};
    std::array<Vec2, 16> uvs;
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 4; ++column)
            uvs[row * 4 + column] = pictureToUv(Vec2(pictureXs[column], pictureYs[row]));
    renderer.drawQuadGrid(toWorld, xs, ys, uvs, texture->getId(), getDrawColour());
}
