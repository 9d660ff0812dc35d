#pragma once

class KeyValueStore;

// The key-value store the home screens read and write. It is the process-wide store unless a
// test installs its own, so each test starts from a fresh file. Main thread only.
class ProfileStore {
public:
    // The store in use (never null).
    static KeyValueStore& get();
    // Makes store the one in use (not owned; it must outlive its use); null puts back the
    // process-wide store.
    static void setOverride(KeyValueStore* store);
};
