/*
 * Takes the target out of its parent on update, skipping null.
 */
#include "engine/actions/RemoveSelf.h"

RefPtr<RemoveSelf> RemoveSelf::create() {
    return RefPtr<RemoveSelf>(new RemoveSelf());
}

void RemoveSelf::update(float) {
    if (Node* target = target_) target->removeFromParent(true);
}
