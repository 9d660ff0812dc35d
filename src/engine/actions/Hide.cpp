/*
 * Hides the target on update, whatever the progress.
 */
#include "engine/actions/Hide.h"

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
