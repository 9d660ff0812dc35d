/*
 * Builds the action only; the fade itself runs in FadeTo.
 */
#include "engine/actions/FadeOut.h"

RefPtr<FadeOut> FadeOut::create(double seconds) {
    return RefPtr<FadeOut>(new FadeOut(seconds));
}
