/*
 * Adds a swallowing touch listener that accepts each touch, whatever its position.
 */
#include "home/ModalTouch.h"

#include "engine/Node.h"
#include "engine/TouchListener.h"

void ModalTouch::claimAllTouches(Node& node) {
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const Touch&) { return true; };
    node.addTouchListener(listener);
}
