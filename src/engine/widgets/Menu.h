#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/widgets/MenuItem.h"

// A group of menu items that answers touches. A touch that begins on an enabled, visible item
// is claimed (and swallowed); the item shows pressed while the finger rests on it and fires
// when the finger lifts on it; lifting elsewhere, or a cancelled touch, fires nothing. Items
// are the menu's children; their positions are relative to the menu's position (the menu has
// no size of its own, anchor (0, 0)). Main thread only.
class Menu : public Node {
public:
    // Main thread. An empty menu; never null.
    static RefPtr<Menu> create();
    // Main thread. A menu holding items (null entries are skipped).
    static RefPtr<Menu> createWithItems(const std::vector<RefPtr<MenuItem>>& items);

    bool init() override;

    // Main thread. Adds item as a child (z-order 0); null is ignored.
    void addItem(RefPtr<MenuItem> item);
    // Main thread. The items in drawing order.
    std::vector<MenuItem*> getItems() const;
    // Main thread. The first item with tag, or null.
    MenuItem* getItemByTag(int tag) const;

    // Main thread. Lays the items out in a row centred on the menu's origin, padding design
    // points between neighbours (scaled sizes count), first item on the left.
    void alignItemsHorizontallyWithPadding(float padding);
    // Main thread. Lays the items out in a column centred on the origin, first item on top.
    void alignItemsVerticallyWithPadding(float padding);

    // Main thread. A disabled menu claims no touch (its items keep their own flags).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

protected:
    Menu() = default;

private:
    bool handleTouchBegan(const Touch& touch);
    void handleTouchMoved(const Touch& touch);
    void handleTouchEnded(const Touch& touch);
    void handleTouchCancelled(const Touch& touch);
    // The front-most enabled, visible item under the world point, or null.
    MenuItem* findItemAt(Vec2 worldPoint) const;
    bool isStillTrackable() const;
    void stopTracking();

    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
};
