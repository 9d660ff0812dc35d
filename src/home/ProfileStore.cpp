/*
 * Keeps one optional override pointer and looks it up at each get, so a change takes effect from
 * the next call.
 */
#include "home/ProfileStore.h"

#include "engine/store/KeyValueStore.h"

namespace {

KeyValueStore*& overrideStore() {
    static KeyValueStore* store = nullptr;
    return store;
}

}  // namespace

KeyValueStore& ProfileStore::get() {
    KeyValueStore* store = overrideStore();
    return store != nullptr ? *store : KeyValueStore::getInstance();
}

void ProfileStore::setOverride(KeyValueStore* store) {
    overrideStore() = store;
}
