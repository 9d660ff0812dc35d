#pragma once

#include <string_view>

#include "engine/RefPtr.h"
#include "engine/widgets/MenuItemSprite.h"

// A menu item whose three looks are pictures: PNG files or cached sprite frames. An empty
// name for the pressed or disabled look leaves it out (see MenuItemSprite). Main thread only.
class MenuItemImage : public MenuItemSprite {
public:
    // Main thread. Looks from picture files. Null when the normal picture cannot be loaded
    // (the texture cache logs it); an unreadable pressed or disabled picture is left out.
    static RefPtr<MenuItemImage> createWithFiles(std::string_view normalFile, std::string_view pressedFile,
                                                 std::string_view disabledFile, MenuItemCallback callback);
    // Main thread. Looks from the sprite-frame cache; null when the normal frame is absent.
    static RefPtr<MenuItemImage> createWithFrameNames(std::string_view normalFrame,
                                                      std::string_view pressedFrame,
                                                      std::string_view disabledFrame,
                                                      MenuItemCallback callback);

protected:
    MenuItemImage() = default;
};
