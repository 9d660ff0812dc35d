/*
 * Builds a dark box around a centred text near the top edge, then queues the actions that fade it
 * and remove it. A failed set-up gives the caller null, not a half-built layer.
 */
#include "app/SaveNoticeLayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr float kFontSize = 16.0f;
constexpr float kWrapWidth = 640.0f;
constexpr float kPadding = 10.0f;
constexpr float kTopMargin = 12.0f;
constexpr Color4 kBoxColour{0, 0, 0, 215};

}  // namespace

RefPtr<SaveNoticeLayer> SaveNoticeLayer::create(std::string_view text) {
    RefPtr<SaveNoticeLayer> layer(new SaveNoticeLayer());
    if (!layer->initWithText(text)) return nullptr;
    return layer;
}

bool SaveNoticeLayer::initWithText(std::string_view noticeText) {
    if (!Layer::init()) return false;
    text = std::string(noticeText);
    RefPtr<Label> label = Label::createWithSystemFont(text, kFont, kFontSize, 0.0f, TextAlign::Center);
    if (!label) return false;
    // Wraps only when the line (a long folder path) is wider than the box may be.
    if (label->getContentSize().width > kWrapWidth) label->setWrapWidth(kWrapWidth);
    // Measured after the possible wrap, which changes the size the box is built from.
    const Size textSize = label->getContentSize();
    const Size visible = getContentSize();
    const float boxWidth = std::min(textSize.width + 2 * kPadding, visible.width);
    const float boxHeight = textSize.height + 2 * kPadding;
    RefPtr<LayerColor> box = LayerColor::create(kBoxColour, boxWidth, boxHeight);
    if (!box) return false;
    // With a visible height of 720 and a text 20 high, the box is 40 high and sits at y = 720 - 12
    // - 40 = 668.
    box->setPosition((visible.width - boxWidth) / 2, visible.height - kTopMargin - boxHeight);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(boxWidth / 2, boxHeight / 2);
    // The fade acts on this layer, so opacity has to pass down through the box to the label.
    box->setCascadeOpacityEnabled(true);
    box->addChild(label);
    setCascadeOpacityEnabled(true);
    addChild(box);
    // The layer is gone after 6.0 + 0.5 = 6.5 seconds.
    runAction(Sequence::create(
        {DelayTime::create(kShownSeconds), FadeOut::create(kFadeSeconds), RemoveSelf::create()}));
    return true;
}
