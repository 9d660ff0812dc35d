/*
 * Keeps the registered touch and key listeners and carries each input event to them by the drawing
 * order of the scene. A touch going down is offered to a freshly ranked list, and the listeners
 * that accept it are stored under its finger id; later moves, ups and cancels go to those
 * claimants without ranking again. Keys and secondary clicks have no such memory and are ranked
 * anew for each event. Handlers may remove listeners or nodes while an event is under way, so
 * dispatching works on copies, and a null owner_ marks a listener that has been unregistered.
 */
#include "engine/InputDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"

// Listeners are reference counted and may outlive the dispatcher, so they must not go on naming an
// owner.
InputDispatcher::~InputDispatcher() {
    for (auto& l : touchListeners_) l->owner_ = nullptr;
    for (auto& l : keyListeners_) l->owner_ = nullptr;
}

void InputDispatcher::addTouchListener(RefPtr<TouchListener> listener, Node* owner) {
    if (!listener || !owner) return;
    // Adding a listener again moves it: the old registration and its claims on open touches go
    // first, so it is never listed twice and now counts as the newest on its node.
    removeTouchListener(listener.get());
    listener->owner_ = owner;
    touchListeners_.push_back(std::move(listener));
}

void InputDispatcher::addKeyListener(RefPtr<KeyListener> listener, Node* owner) {
    if (!listener || !owner) return;
    removeKeyListener(listener.get());
    listener->owner_ = owner;
    keyListeners_.push_back(std::move(listener));
}

void InputDispatcher::removeTouchListener(TouchListener* listener) {
    auto found = std::find_if(touchListeners_.begin(), touchListeners_.end(),
                              [listener](const RefPtr<TouchListener>& l) { return l.get() == listener; });
    if (found == touchListeners_.end()) return;
    // The list may own the last reference, so this one keeps the listener alive until its owner
    // and claims are cleared.
    RefPtr<TouchListener> hold = *found;
    touchListeners_.erase(found);
    hold->owner_ = nullptr;
    for (auto& [id, open] : openTouches_) std::erase(open.claimants, hold);
}

void InputDispatcher::removeKeyListener(KeyListener* listener) {
    auto found = std::find_if(keyListeners_.begin(), keyListeners_.end(),
                              [listener](const RefPtr<KeyListener>& l) { return l.get() == listener; });
    if (found == keyListeners_.end()) return;
    (*found)->owner_ = nullptr;
    keyListeners_.erase(found);
}

void InputDispatcher::removeListenersOf(const Node* owner) {
    // Collected first, because the remove functions erase from the very list being searched.
    std::vector<RefPtr<TouchListener>> touches;
    for (auto& l : touchListeners_)
        if (l->owner_ == owner) touches.push_back(l);
    for (auto& l : touches) removeTouchListener(l.get());
    std::vector<RefPtr<KeyListener>> keys;
    for (auto& l : keyListeners_)
        if (l->owner_ == owner) keys.push_back(l);
    for (auto& l : keys) removeKeyListener(l.get());
}

void InputDispatcher::setTouchEnabled(bool enabled) {
    // Cancels go out only on the change from enabled to disabled. Moves and ups need no check of
    // the flag, since they find no open touch afterwards.
    if (!enabled && touchEnabled_) cancelAllTouches();
    touchEnabled_ = enabled;
}

// A listener hears input only when its node is in the running scene and shown.
bool InputDispatcher::canHear(const Node* owner) {
    if (!owner || !owner->isRunning()) return false;
    // Visibility is a flag of each node by itself, so a shown button inside a hidden panel is
    // found out only by climbing to the root.
    for (const Node* n = owner; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

std::unordered_map<const Node*, int> InputDispatcher::drawingOrderOfScene() const {
    std::unordered_map<const Node*, int> drawIndex;
    int next = 0;
    // Numbers rise from back to front. A parent with one child at z -1 and one at z 0 gives child
    // 0, parent 1, child 2. Hidden subtrees are not walked and get no number.
    if (scene_) scene_->walkInDrawingOrder([&](Node* n) { drawIndex[n] = next++; });
    return drawIndex;
}

std::vector<RefPtr<TouchListener>> InputDispatcher::touchListenersFrontToBack() const {
    std::vector<RefPtr<TouchListener>> ordered;
    if (!scene_) return ordered;
    const std::unordered_map<const Node*, int> drawIndex = drawingOrderOfScene();
    struct Ranked {
        int index;
        std::size_t added;
        RefPtr<TouchListener> listener;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < touchListeners_.size(); ++i) {
        const auto& l = touchListeners_[i];
        if (!l->isEnabled() || !canHear(l->owner_)) continue;
        auto found = drawIndex.find(l->owner_);
        // A node can be running and shown yet lie outside the scene's tree; it has no place in the
        // order and is left out.
        if (found == drawIndex.end()) continue;
        ranked.push_back({found->second, i, l});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        // Both comparisons are descending. With listeners ranked (index 3, added 1), (index 0,
        // added 2) and (index 3, added 4), the order is added 4, added 1, added 2.
        return a.index != b.index ? a.index > b.index : a.added > b.added;
    });
    for (auto& r : ranked) ordered.push_back(std::move(r.listener));
    return ordered;
}

void InputDispatcher::dispatchTouchDown(int id, Vec2 point) {
    if (!touchEnabled_) return;
    // A second down with an id still open cancels the earlier touch first, so its claimants get an
    // ending before the entry is replaced.
    if (openTouches_.count(id)) dispatchTouchCancel(id);
    OpenTouch open;
    open.touch.id = id;
    open.touch.location = open.touch.previousLocation = open.touch.startLocation = point;
    for (auto& listener : touchListenersFrontToBack()) {
        // The ranked list is a snapshot, so a handler called earlier in this loop may have
        // unregistered this listener.
        if (!listener->onTouchBegan || listener->owner_ == nullptr) continue;
        // Returning false declines the touch, and a listener that declines does not block those
        // behind it even if it swallows. One that accepts without swallowing shares the touch with
        // the next ones.
        if (!listener->onTouchBegan(open.touch)) continue;
        open.claimants.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    // A touch nobody claimed is not stored, so its moves and its up are ignored.
    if (!open.claimants.empty()) openTouches_[id] = std::move(open);
}

void InputDispatcher::dispatchTouchMove(int id, Vec2 point) {
    auto found = openTouches_.find(id);
    if (found == openTouches_.end()) return;
    // Down at x 10, then moves to 15 and 18: the second move reports previous 15, location 18 and
    // start still 10.
    found->second.touch.previousLocation = found->second.touch.location;
    found->second.touch.location = point;
    // Copies, because a handler may cancel this touch or remove a listener, which changes or
    // erases the stored entry.
    const Touch touch = found->second.touch;
    const auto claimants = found->second.claimants;
    for (auto& listener : claimants)
        if (listener->owner_ && listener->isEnabled() && listener->onTouchMoved)
            listener->onTouchMoved(touch);
}

void InputDispatcher::endTouch(int id, Vec2 point, bool cancelled) {
    auto found = openTouches_.find(id);
    if (found == openTouches_.end()) return;
    // Taken out of the map before any handler runs, so a handler that cancels all touches cannot
    // end this one twice.
    OpenTouch open = std::move(found->second);
    openTouches_.erase(found);
    if (!cancelled) {
        // A cancel brings no point of its own, so the touch keeps its last known location.
        open.touch.previousLocation = open.touch.location;
        open.touch.location = point;
    }
    for (auto& listener : open.claimants) {
        // Only removal is checked here, not isEnabled(): a listener disabled in mid-touch still
        // hears the end of what it claimed.
        if (!listener->owner_) continue;
        auto& handler = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (handler) handler(open.touch);
    }
}

void InputDispatcher::dispatchTouchUp(int id, Vec2 point) {
    endTouch(id, point, false);
}

void InputDispatcher::dispatchTouchCancel(int id) {
    endTouch(id, {}, true);
}

void InputDispatcher::cancelAllTouches() {
    // The ids are copied because each cancel erases its entry from the map.
    std::vector<int> ids;
    for (const auto& [id, open] : openTouches_) ids.push_back(id);
    for (int id : ids) dispatchTouchCancel(id);
}

// Listeners of running nodes, front to back; a running node the scene's walk does not reach
// (none should) comes after the others, in the order of registration.
std::vector<RefPtr<KeyListener>> InputDispatcher::keyListenersFrontToBack() const {
    const std::unordered_map<const Node*, int> drawIndex = drawingOrderOfScene();
    struct Ranked {
        int index;
        std::size_t added;
        RefPtr<KeyListener> listener;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < keyListeners_.size(); ++i) {
        const auto& l = keyListeners_[i];
        if (!l->owner_ || !l->isEnabled() || !l->owner_->isRunning()) continue;
        auto found = drawIndex.find(l->owner_);
        // -1 stands for a node the walk did not number; hidden subtrees are among these, as the
        // walk passes them by.
        ranked.push_back({found != drawIndex.end() ? found->second : -1, i, l});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.index != b.index) return a.index > b.index;
        // Indexes 2, -1 (added 0), 5 and -1 (added 3) come out as 5, 2, added 0, added 3.
        return a.index >= 0 ? a.added > b.added : a.added < b.added;
    });
    std::vector<RefPtr<KeyListener>> ordered;
    for (auto& r : ranked) ordered.push_back(std::move(r.listener));
    return ordered;
}

template <typename Argument>
void InputDispatcher::dispatchKey(Argument argument, std::function<void(Argument)> KeyListener::*handler) {
    for (auto& listener : keyListenersFrontToBack()) {
        // An earlier handler may have removed this listener or stopped its node.
        if (!listener->owner_ || !listener->isEnabled() || !listener->owner_->isRunning()) continue;
        // Read before the call, since the handler may change the setting. It counts even when the
        // listener has no handler for this kind of event, so a swallowing dialog without
        // onSecondaryClick still stops the click.
        const bool swallows = listener->isSwallowKeys();
        // Calls a copy, so a handler that replaces or clears itself does not destroy the function
        // being run.
        if (std::function<void(Argument)> call = listener.get()->*handler) {
            // The handler may remove its own node (a dialog closing itself).
            RefPtr<Node> keepOwner(listener->owner_);
            call(argument);
        }
        if (swallows) break;
    }
}

void InputDispatcher::dispatchKeyDown(KeyCode key) {
    dispatchKey(key, &KeyListener::onKeyPressed);
}

void InputDispatcher::dispatchKeyUp(KeyCode key) {
    dispatchKey(key, &KeyListener::onKeyReleased);
}

// Only key listeners are asked, and disabling touches does not hold this back.
void InputDispatcher::dispatchSecondaryClick(Vec2 point) {
    dispatchKey(point, &KeyListener::onSecondaryClick);
}
