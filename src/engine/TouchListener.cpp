/*
 * Makes listeners through a factory, since the constructor is private.
 */
#include "engine/TouchListener.h"

RefPtr<TouchListener> TouchListener::create() {
    return RefPtr<TouchListener>(new TouchListener());
}
