#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/widgets/NinePatchLayout.h"

// A picture stretched to any size in nine patches: the corners keep their size, the edges
// stretch along their side, the centre both ways. Its content size is the stretched size
// (initially the picture's size); anchor (0.5, 0.5). Colour and opacity tint it like a
// sprite. Main thread only.
class Scale9Sprite : public Node {
public:
    // Main thread. rect of the PNG file (texture pixels, top-left origin; empty = the whole
    // picture) with the stretchable centre (pixels of that cut, top-left origin; empty = the
    // middle third). Null when the file is unreadable (the texture cache logs it).
    static RefPtr<Scale9Sprite> createWithFile(std::string_view fileName, const Rect& rect = {},
                                               const Rect& centre = {});
    // Main thread. The cached sprite frame frameName; null plus a log line when absent.
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(std::string_view frameName,
                                                          const Rect& centre = {});
    // Main thread. The given frame; null (log line) when frame is null.
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& centre = {});

    // Main thread. The stretched size in design points (same as setContentSize).
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // Main thread. The picture's own size in pixels.
    Size getOriginalSize() const { return frame_->getRect().size; }
    // Main thread. The nine pieces for the current size (row by row from the top).
    NinePatchLayout::Patches getPatches() const;
    // Main thread. Texture coordinates (0..1, top-left origin) of a point of the picture
    // (pixels, top-left origin), rotated sheet cells included.
    Vec2 pictureToUv(Vec2 picturePoint) const;

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    Scale9Sprite() = default;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& centre);

private:
    RefPtr<SpriteFrame> frame_;
    Rect centre_;
};
