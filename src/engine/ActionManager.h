#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/actions/Action.h"

class Node;

// The running actions of the nodes in the running scene. An action started on a node that is
// not running (a scene being built, a node taken off the screen) waits on the node itself
// and comes here when the node enters; a node that leaves hands its actions back at the end
// of the frame. So actions of nodes that never show cost nothing here and go with their node.
// Within a frame, actions advance in the order they were started, whenever their node
// entered. Main thread only.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    // Main thread. Starts action on target (both kept alive while it runs).
    void addAction(RefPtr<Action> action, Node* target);
    // Main thread. Advances every action of a running node by dt seconds; drops finished ones.
    void update(double dt);
    // Main thread. Stop and drop one action, one tagged action of target, all of target's, or
    // all that are here (waiting actions stay on their nodes).
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Main thread. A running or waiting action of target with tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // Main thread. Running and waiting actions of target.
    std::size_t getActionCountOfTarget(const Node* target) const;
    // Main thread. True when some action of a running node is in progress (the screen moves).
    bool hasActiveActions() const;
    // Main thread. Actions held here, waiting ones not counted (tests and benchmarks).
    std::size_t getHeldActionCount() const;

    // Main thread. Node::onEnter hands over the actions waiting on target.
    void adoptWaitingActions(Node* target);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        std::uint64_t order = 0;  // when it was started: the stepping order within a frame
        bool removed = false;
    };
    void stepEntry(std::vector<Entry>& list, std::size_t index, double dt);
    void insertLate(Entry entry);
    // True when no entry is to be dropped, handed back or merged in.
    bool isCompact() const;
    void compact();
    void returnToWaiting(Entry& entry);
    template <class Match>
    void markRemoved(Match match, std::vector<RefPtr<Action>>& stopped);
    void stopAndCompact(std::vector<RefPtr<Action>>& stopped);
    template <class Match>
    static std::vector<RefPtr<Action>> takeWaiting(Node* node, Match match);

    std::vector<Entry> entries_;  // sorted by order
    std::vector<Entry> late_;     // entered during this frame's update, still due this frame; sorted
    std::vector<Entry> added_;    // started or entered during an update: due from the next frame
    std::uint64_t nextOrder_ = 1;
    std::uint64_t steppingOrder_ = 0;
    int updating_ = 0;
};
