/*
 * Turns picture names into sprites and hands them to initWithNodes of the base class, which does
 * the rest. The two factories differ only in the helper they use: one loads files, the other looks
 * up sprite frames.
 */
#include "engine/widgets/MenuItemImage.h"

#include "engine/Sprite.h"

namespace {

// An empty name gives null without asking Sprite for anything, so leaving out a look is not a
// failed load.
RefPtr<Node> spriteFromFile(std::string_view name) {
    if (name.empty()) return nullptr;
    return Sprite::createWithFile(name);
}

RefPtr<Node> spriteFromFrame(std::string_view name) {
    if (name.empty()) return nullptr;
    return Sprite::createWithSpriteFrameName(name);
}

}  // namespace

RefPtr<MenuItemImage> MenuItemImage::createWithFiles(std::string_view normalFile,
                                                     std::string_view pressedFile,
                                                     std::string_view disabledFile,
                                                     MenuItemCallback callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    // A null sprite is accepted for the pressed and disabled looks, but a null normal one, even
    // from an empty name, makes this fail.
    if (!item->initWithNodes(spriteFromFile(normalFile), spriteFromFile(pressedFile),
                             spriteFromFile(disabledFile), std::move(callback))) {
        return nullptr;
    }
    return item;
}

RefPtr<MenuItemImage> MenuItemImage::createWithFrameNames(std::string_view normalFrame,
                                                          std::string_view pressedFrame,
                                                          std::string_view disabledFrame,
                                                          MenuItemCallback callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    if (!item->initWithNodes(spriteFromFrame(normalFrame), spriteFromFrame(pressedFrame),
                             spriteFromFrame(disabledFrame), std::move(callback))) {
        return nullptr;
    }
    return item;
}
