/*
 * Builds the action only; the fade itself runs in FadeTo.
 */
#include "engine/actions/FadeIn.h"

RefPtr<FadeIn> FadeIn::create(double seconds) {
    return RefPtr<FadeIn>(new FadeIn(seconds));
}
