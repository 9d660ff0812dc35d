/*
 * Makes key listeners, which start enabled, not swallowing and without an owner until a dispatcher
 * registers them.
 */
#include "engine/KeyListener.h"

RefPtr<KeyListener> KeyListener::create() {
    return RefPtr<KeyListener>(new KeyListener());
}
