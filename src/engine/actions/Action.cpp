/*
 * Holds the unowned target pointer; null marks an action without a node.
 */
#include "engine/actions/Action.h"

void Action::start(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}
