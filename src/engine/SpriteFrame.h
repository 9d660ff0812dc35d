#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

// A picture cut out of a texture (a sprite-sheet cell). rect is in texture pixels with its
// origin at the top-left of the texture (as sheets describe it); when rotated the cell is
// stored turned 90 degrees clockwise in the sheet and rect.size is its unrotated size.
// offset and originalSize describe the trimmed transparent border. Main thread only.
class SpriteFrame : public Ref {
public:
    // Main thread. A frame of the whole texture; null texture gives null (log "spriteframe").
    static RefPtr<SpriteFrame> createWithTexture(Texture* texture);
    // Main thread. A frame of rect (texture pixels, top-left origin); null if texture is null.
    static RefPtr<SpriteFrame> createWithTexture(Texture* texture, const Rect& rect, bool rotated = false,
                                                 Vec2 offset = {}, Size originalSize = {});

    // Main thread. The texture the frame cuts from (owned by the frame).
    Texture* getTexture() const { return texture_.get(); }
    // Main thread. The cell in texture pixels, top-left origin, unrotated size.
    const Rect& getRect() const { return rect_; }
    // Main thread. True when the cell is stored turned 90 degrees clockwise in the texture.
    bool isRotated() const { return rotated_; }
    // Main thread. Centre of the trimmed cell relative to the centre of the untrimmed picture.
    Vec2 getOffset() const { return offset_; }
    // Main thread. Size of the picture before trimming (the sprite's content size).
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};
