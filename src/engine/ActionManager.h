#pragma once

#include <cstddef>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/actions/Action.h"

class Node;

// The running actions of every node. Holds each action and its target while it runs; a
// node's actions advance only while the node is running (in the running scene).
// Main thread only.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    // Main thread. Starts action on target (both kept alive while it runs).
    void addAction(RefPtr<Action> action, Node* target);
    // Main thread. Advances every action of a running node by dt seconds; drops finished ones.
    void update(double dt);
    // Main thread. Stop and drop one action, one tagged action of target, all of target's, or all.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Main thread. A running action of target with tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // Main thread. Running actions of target.
    std::size_t getActionCountOfTarget(const Node* target) const;
    // Main thread. True when some action of a running node is in progress (the screen moves).
    bool hasActiveActions() const;

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int updating_ = 0;
};
