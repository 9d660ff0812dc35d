/*
 * Sets its node visible at each update, whatever the progress, and does nothing without a target.
 */
#include "engine/actions/Show.h"

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}
