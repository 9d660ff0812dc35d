#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace {

template <class Entries>
bool byOrder(const typename Entries::value_type& a, const typename Entries::value_type& b) {
    return a.order < b.order;
}

}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(RefPtr<Action> action, Node* target) {
    if (!action || !target) return;
    // A running action started again restarts; its old entry ends.
    removeAction(action.get());
    action->start(target);
    const std::uint64_t order = nextOrder_++;
    if (!target->isRunning()) {
        target->waitingActions_.push_back({std::move(action), order});
        return;
    }
    Entry entry{std::move(action), RefPtr<Node>(target), order, false};
    if (updating_ > 0)
        added_.push_back(std::move(entry));
    else
        entries_.push_back(std::move(entry));
}

void ActionManager::adoptWaitingActions(Node* target) {
    if (!target || target->waitingActions_.empty()) return;
    std::vector<Node::WaitingAction> waiting;
    waiting.swap(target->waitingActions_);
    for (Node::WaitingAction& w : waiting) {
        Entry entry{std::move(w.action), RefPtr<Node>(target), w.order, false};
        // Entering in the middle of an update: an action started before the one now stepping
        // already had its turn this frame, as it would have had if it had been here all along.
        if (updating_ > 0 && entry.order > steppingOrder_)
            insertLate(std::move(entry));
        else
            added_.push_back(std::move(entry));
    }
    if (updating_ == 0) compact();
}

void ActionManager::insertLate(Entry entry) {
    auto at = std::upper_bound(late_.begin(), late_.end(), entry, byOrder<std::vector<Entry>>);
    late_.insert(at, std::move(entry));
}

// Entries and late arrivals are both sorted: they are stepped merged, by order.
void ActionManager::update(double dt) {
    ++updating_;
    const std::uint64_t outerStepping = steppingOrder_;
    const std::size_t count = entries_.size();
    std::size_t next = 0, nextLate = 0;
    while (next < count || nextLate < late_.size()) {
        const bool lateFirst =
            nextLate < late_.size() && (next >= count || late_[nextLate].order < entries_[next].order);
        if (lateFirst)
            stepEntry(late_, nextLate++, dt);
        else
            stepEntry(entries_, next++, dt);
    }
    steppingOrder_ = outerStepping;
    --updating_;
    if (updating_ == 0) compact();
}

// The list may grow while the action steps (late arrivals): index, never a reference.
void ActionManager::stepEntry(std::vector<Entry>& list, std::size_t index, double dt) {
    if (list[index].removed || !list[index].target->isRunning()) return;
    steppingOrder_ = list[index].order;
    RefPtr<Action> action = list[index].action;
    action->step(dt);
    // The step may have stopped the action (or all of its target's) through the manager.
    if (!list[index].removed && action->isDone()) {
        list[index].removed = true;
        action->stop();
    }
}

// Back on its node, among the node's waiting actions in the order they were started.
void ActionManager::returnToWaiting(Entry& entry) {
    auto& waiting = entry.target->waitingActions_;
    Node::WaitingAction w{entry.action, entry.order};
    auto at = std::upper_bound(
        waiting.begin(), waiting.end(), w,
        [](const Node::WaitingAction& a, const Node::WaitingAction& b) { return a.order < b.order; });
    waiting.insert(at, std::move(w));
}

bool ActionManager::isCompact() const {
    if (!late_.empty() || !added_.empty()) return false;
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const Entry& e) { return e.removed || !e.target->isRunning(); });
}

void ActionManager::compact() {
    // The usual frame: every action goes on, none arrived; the lists stay as they are.
    if (isCompact()) return;
    std::vector<Entry> finished;
    std::vector<Entry> kept;
    std::vector<Entry> arrived;
    kept.reserve(entries_.size());
    // An entry whose node has left the running scene goes back to wait on the node: the
    // manager then holds nothing of a screen that is gone.
    auto place = [&](Entry& e, std::vector<Entry>& into) {
        if (!e.removed && !e.target->isRunning()) {
            returnToWaiting(e);
            e.removed = true;
        }
        (e.removed ? finished : into).push_back(std::move(e));
    };
    for (auto& e : entries_) place(e, kept);
    for (auto& e : late_) place(e, arrived);
    for (auto& e : added_) place(e, arrived);
    late_.clear();
    added_.clear();
    if (!arrived.empty()) {
        std::stable_sort(arrived.begin(), arrived.end(), byOrder<std::vector<Entry>>);
        std::vector<Entry> merged;
        merged.reserve(kept.size() + arrived.size());
        std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
                   std::make_move_iterator(arrived.begin()), std::make_move_iterator(arrived.end()),
                   std::back_inserter(merged), byOrder<std::vector<Entry>>);
        kept = std::move(merged);
    }
    entries_ = std::move(kept);
    // finished goes out of scope last: releasing targets may destroy nodes, whose
    // destructors may reach the manager again.
}

// Takes the waiting actions of node that match off it, in the order they were started.
template <class Match>
std::vector<RefPtr<Action>> ActionManager::takeWaiting(Node* node, Match match) {
    auto& waiting = node->waitingActions_;
    std::vector<RefPtr<Action>> taken;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (match(*it)) {
            taken.push_back(std::move(it->action));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

template <class Match>
void ActionManager::markRemoved(Match match, std::vector<RefPtr<Action>>& stopped) {
    for (auto* list : {&entries_, &late_, &added_}) {
        for (auto& e : *list) {
            if (!e.removed && match(e)) {
                e.removed = true;
                stopped.push_back(e.action);
            }
        }
    }
}

void ActionManager::stopAndCompact(std::vector<RefPtr<Action>>& stopped) {
    for (auto& a : stopped) a->stop();
    if (updating_ == 0) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    std::vector<RefPtr<Action>> stopped;
    markRemoved([action](const Entry& e) { return e.action.get() == action; }, stopped);
    if (Node* node = action->getTarget()) {
        for (auto& a : takeWaiting(node, [action](const auto& w) { return w.action.get() == action; }))
            stopped.push_back(std::move(a));
    }
    stopAndCompact(stopped);
}

// The earliest started action of target with tag, here or waiting on target.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    std::uint64_t first = 0;
    auto consider = [&](std::uint64_t order, const Action* action) {
        if (action->getTag() == tag && (first == 0 || order < first)) first = order;
    };
    for (const auto* list : {&entries_, &late_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target.get() == target) consider(e.order, e.action.get());
    for (const auto& w : target->waitingActions_) consider(w.order, w.action.get());
    if (first == 0) return;
    std::vector<RefPtr<Action>> stopped;
    markRemoved([first](const Entry& e) { return e.order == first; }, stopped);
    for (auto& a : takeWaiting(target, [first](const auto& w) { return w.order == first; }))
        stopped.push_back(std::move(a));
    stopAndCompact(stopped);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    std::vector<RefPtr<Action>> stopped;
    markRemoved([target](const Entry& e) { return e.target.get() == target; }, stopped);
    for (auto& a : takeWaiting(target, [](const auto&) { return true; })) stopped.push_back(std::move(a));
    stopAndCompact(stopped);
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> stopped;
    markRemoved([](const Entry&) { return true; }, stopped);
    stopAndCompact(stopped);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    Action* earliest = nullptr;
    std::uint64_t first = 0;
    auto consider = [&](std::uint64_t order, Action* action) {
        if (action->getTag() == tag && (first == 0 || order < first)) {
            first = order;
            earliest = action;
        }
    };
    for (const auto* list : {&entries_, &late_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target.get() == target) consider(e.order, e.action.get());
    for (const auto& w : target->waitingActions_) consider(w.order, w.action.get());
    return earliest;
}

std::size_t ActionManager::getActionCountOfTarget(const Node* target) const {
    if (!target) return 0;
    std::size_t count = target->waitingActions_.size();
    for (const auto* list : {&entries_, &late_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target.get() == target) ++count;
    return count;
}

bool ActionManager::hasActiveActions() const {
    for (const auto* list : {&entries_, &late_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target->isRunning()) return true;
    return false;
}

std::size_t ActionManager::getHeldActionCount() const {
    std::size_t count = 0;
    for (const auto* list : {&entries_, &late_, &added_})
        for (const auto& e : *list) count += !e.removed;
    return count;
}
