/*
 * Builds frames that each hold a reference to their texture, so the texture lives at least as long
 * as any frame cut from it.
 */
#include "engine/SpriteFrame.h"

#include "engine/EngineLog.h"

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) {
        EngineLog::warn("spriteframe", "frame of a missing texture");
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height), false, {}, size);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                                   Vec2 offset, Size originalSize) {
    if (!texture) {
        EngineLog::warn("spriteframe", "frame of a missing texture");
        return nullptr;
    }
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // With either side zero or negative the rect's size stands in: a 40 by 30 rect given a size of
    // 0 by 0 reports 40 by 30.
    frame->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return frame;
}
