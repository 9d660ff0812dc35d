#pragma once

#include "engine/RefPtr.h"
#include "engine/widgets/MenuItem.h"

// A menu item shown by one of three given nodes: normal, pressed, disabled. A missing pressed
// node shows the normal one; a missing disabled node shows the normal one greyed. The item's
// size is the normal node's size. Main thread only.
class MenuItemSprite : public MenuItem {
public:
    // Main thread. The item over the three nodes (pressed and disabled may be null; they must
    // have no parent). Null, with one "menu" log line, when normal is null.
    static RefPtr<MenuItemSprite> createWithNodes(RefPtr<Node> normal, RefPtr<Node> pressed,
                                                  RefPtr<Node> disabled, MenuItemCallback callback);

    // Main thread. The nodes of each look (owned by the item), or null.
    Node* getNormalNode() const { return normal_.get(); }
    Node* getPressedNode() const { return pressed_.get(); }
    Node* getDisabledNode() const { return disabled_.get(); }
    // Main thread. Replaces one look (null clears the pressed or disabled one; a null normal
    // node is refused). The item's size follows the normal node.
    void setNormalNode(RefPtr<Node> node);
    void setPressedNode(RefPtr<Node> node);
    void setDisabledNode(RefPtr<Node> node);

protected:
    MenuItemSprite() = default;
    bool initWithNodes(RefPtr<Node> normal, RefPtr<Node> pressed, RefPtr<Node> disabled,
                       MenuItemCallback callback);
    void updateLook() override;

private:
    void replaceLook(RefPtr<Node>& slot, RefPtr<Node> node);

    RefPtr<Node> normal_;
    RefPtr<Node> pressed_;
    RefPtr<Node> disabled_;
};
