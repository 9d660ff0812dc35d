#pragma once

#include <functional>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class Node;

// Hears key presses and releases while its node is running. Main thread only.
class KeyListener : public Ref {
public:
    // Main thread. A listener with no handlers.
    static RefPtr<KeyListener> create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    // Main thread. A disabled listener hears nothing; getOwner is the registering node or null.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getOwner() const { return owner_; }

private:
    friend class InputDispatcher;
    KeyListener() = default;
    bool enabled_ = true;
    Node* owner_ = nullptr;
};
