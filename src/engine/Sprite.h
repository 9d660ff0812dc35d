#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Node.h"
#include "engine/QuadUv.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

// A picture on screen, drawn as two textured triangles: a whole texture, a rectangle of it,
// or a sprite frame. Its content size is the picture's size in pixels, in design points.
// Colour tints the picture (multiplies). Main thread only.
class Sprite : public Node {
public:
    // Main thread. An empty sprite (no picture); never null.
    static RefPtr<Sprite> create();
    // Main thread. The whole PNG file name (via the texture cache); null plus log if unreadable.
    static RefPtr<Sprite> createWithFile(std::string_view fileName);
    // Main thread. rect (texture pixels, origin top-left) of the file; null if unreadable.
    static RefPtr<Sprite> createWithFile(std::string_view fileName, const Rect& rect);
    // Main thread. The frame called frameName in the sprite-frame cache; null plus log if absent.
    static RefPtr<Sprite> createWithSpriteFrameName(std::string_view frameName);
    // Main thread. The given frame; null if frame is null.
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // Main thread. The whole texture; null if texture is null.
    static RefPtr<Sprite> createWithTexture(Texture* texture);

    // Main thread. Second construction step for subclasses: shows frame; false when it is null.
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Main thread. Shows frame; its original size becomes the content size. Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // Main thread. Shows the cached frame frameName; false plus log when absent.
    bool setSpriteFrame(std::string_view frameName);
    // Main thread. The frame shown (owned by the sprite), or null.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Main thread. Shows the whole texture (null clears the picture).
    void setTexture(Texture* texture);
    // Main thread. Loads fileName and shows it whole; false plus log when unreadable.
    bool setTexture(std::string_view fileName);
    Texture* getTexture() const;
    // Main thread. Shows rect (texture pixels, top-left origin) of the current texture; the
    // content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    // Main thread. Mirrors the picture (the node's geometry is unchanged).
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flipX_; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    Sprite();

private:
    // The quad in node space, its texture coordinates and texture id, worked out from the
    // frame once and kept while the frame, the flip and every texture's picture stay as they
    // were: a frame then reads neither the frame nor its texture.
    void updateQuad();
    void invalidateQuad() { quadStale_ = true; }

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool quadStale_ = true;
    bool quadDrawable_ = false;  // there is a picture to draw
    TextureId quadTexture_ = 0;
    std::uint64_t quadGeneration_ = 0;  // Texture::getPictureGeneration() the quad follows
    Rect quadRect_;
    QuadUv quadUv_;
};
