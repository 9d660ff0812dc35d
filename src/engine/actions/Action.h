#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

// Something that changes a node over time. The scheduler starts it on its target, steps it
// every frame by the elapsed seconds, and drops it when done. An action runs on one node at a
// time; running it again restarts it. Main thread only.
class Action : public Ref {
public:
    // Main thread. Binds the action to target and resets it to its beginning.
    virtual void start(Node* target);
    // Main thread. Advances by dt seconds (>= 0).
    virtual void step(double dt) = 0;
    // Main thread. True when the action has reached its end.
    virtual bool isDone() const = 0;
    // Main thread. Ends the action early; it leaves the node as it is.
    virtual void stop();

    // Main thread. The node the action runs on (not owned), or null before start / after stop.
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kNoTag;
};
