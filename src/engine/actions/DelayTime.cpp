/*
 * Builds a pause; its update is empty, so only its duration matters.
 */
#include "engine/actions/DelayTime.h"

RefPtr<DelayTime> DelayTime::create(double seconds) {
    return RefPtr<DelayTime>(new DelayTime(seconds));
}
