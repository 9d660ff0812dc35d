/*
 * Follows one finger over a group of child items and lays those items out in a row or column. The
 * touch listener made in init feeds four handlers that share tracked_: a begin finds an item and
 * presses it, moves refresh its pressed look, and an end or a cancel lets it go. The item list is
 * not stored; it is read from the children each time it is needed.
 */
#include "engine/widgets/Menu.h"

#include "engine/TouchListener.h"

namespace {

// Counts the node's own scale only: a 100 by 40 item at scale 1.2 takes up 120 by 48.
Size scaledSize(const Node& node) {
    const Size size = node.getContentSize();
    return Size(size.width * node.getScaleX(), size.height * node.getScaleY());
}

}  // namespace

RefPtr<Menu> Menu::create() {
    RefPtr<Menu> menu(new Menu());
    if (!menu->init()) return nullptr;
    return menu;
}

RefPtr<Menu> Menu::createWithItems(const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<Menu> menu = create();
    if (!menu) return nullptr;
    for (const RefPtr<MenuItem>& item : items) menu->addItem(item);
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // The handlers hold a plain this, so they may run only while the menu exists.
    listener->onTouchBegan = [this](const Touch& touch) { return handleTouchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { handleTouchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { handleTouchEnded(touch); };
    listener->onTouchCancelled = [this](const Touch& touch) { handleTouchCancelled(touch); };
    addTouchListener(listener);
    return true;
}

void Menu::addItem(RefPtr<MenuItem> item) {
    if (item) addChild(std::move(item));
}

std::vector<MenuItem*> Menu::getItems() const {
    std::vector<MenuItem*> items;
    for (const RefPtr<Node>& child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) items.push_back(item);
    }
    return items;
}

MenuItem* Menu::getItemByTag(int tag) const {
    for (MenuItem* item : getItems()) {
        if (item->getTag() == tag) return item;
    }
    return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> items = getItems();
    // Without this return, size() - 1 below would wrap round to a huge unsigned number.
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (MenuItem* item : items) total += scaledSize(*item).width;
    // Widths 100 and 60 with padding 20 make a total of 180, so left starts at -90; items anchored
    // at their centre land at x -40 and 60.
    float left = -total * 0.5f;
    for (MenuItem* item : items) {
        const Size size = scaledSize(*item);
        const Vec2 anchor = item->getAnchorPoint();
        item->setPosition(left + size.width * anchor.x, size.height * (anchor.y - 0.5f));
        left += size.width + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> items = getItems();
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (MenuItem* item : items) total += scaledSize(*item).height;
    float top = total * 0.5f;
    for (MenuItem* item : items) {
        const Size size = scaledSize(*item);
        const Vec2 anchor = item->getAnchorPoint();
        // The position is that of the anchor, hence the shift from the top edge. Heights 40 and 20
        // with padding 10 start at top 35 and put centred items at y 15 and -25.
        item->setPosition(size.width * (anchor.x - 0.5f), top - size.height * (1.0f - anchor.y));
        top -= size.height + padding;
    }
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) stopTracking();
}

MenuItem* Menu::findItemAt(Vec2 worldPoint) const {
    const std::vector<MenuItem*> items = getItems();
    // Items drawn later lie on top, so they are asked first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        MenuItem* item = *it;
        // A hidden or disabled item does not block the search; an item beneath it can still take
        // the touch.
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

// The item may be removed, hidden or disabled between two touch events, so each condition is
// tested again.
bool Menu::isStillTrackable() const {
    return tracked_ && enabled_ && tracked_->getParent() == this && tracked_->isVisible() &&
           tracked_->isEnabled();
}

void Menu::stopTracking() {
    if (tracked_) tracked_->setPressed(false);
    tracked_ = nullptr;
}

bool Menu::handleTouchBegan(const Touch& touch) {
    // While one item is tracked, a second finger is refused, so tracked_ belongs to a single
    // touch.
    if (!enabled_ || tracked_) return false;
    MenuItem* item = findItemAt(touch.location);
    if (!item) return false;
    tracked_ = item;
    item->setPressed(true);
    return true;
}

void Menu::handleTouchMoved(const Touch& touch) {
    if (!isStillTrackable()) {
        stopTracking();
        return;
    }
    tracked_->setPressed(tracked_->containsWorldPoint(touch.location));
}

void Menu::handleTouchEnded(const Touch& touch) {
    // Decided before stopTracking, which clears tracked_; the local reference then keeps the item
    // for activate.
    const bool fires = isStillTrackable() && tracked_->containsWorldPoint(touch.location);
    RefPtr<MenuItem> item = tracked_;
    stopTracking();
    // Activation may remove the menu; nothing touches this object afterwards.
    if (fires) item->activate();
}

void Menu::handleTouchCancelled(const Touch& touch) {
    stopTracking();
}
