#pragma once

// Base of every reference-counted engine object (nodes, actions, textures, listeners...).
// The count starts at 0; RefPtr raises it, and the object deletes itself when the last
// RefPtr lets go. Main thread only: the count is not atomic.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Main thread. Adds one owner.
    void retain();
    // Main thread. Drops one owner; deletes the object when none is left.
    void release();
    // Main thread. Number of current owners.
    int getReferenceCount() const { return referenceCount_; }

private:
    int referenceCount_ = 0;
};
