#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(RefPtr<Action> action, Node* target) {
    if (!action || !target) return;
    // A running action started again restarts; its old entry ends.
    removeAction(action.get());
    action->start(target);
    Entry entry{std::move(action), RefPtr<Node>(target), false};
    if (updating_ > 0)
        added_.push_back(std::move(entry));
    else
        entries_.push_back(std::move(entry));
}

void ActionManager::update(double dt) {
    ++updating_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have stopped the action (or all of its target's) through the manager.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::compact() {
    std::vector<Entry> finished;
    std::vector<Entry> kept;
    kept.reserve(entries_.size() + added_.size());
    for (auto& e : entries_) (e.removed ? finished : kept).push_back(std::move(e));
    for (auto& e : added_) (e.removed ? finished : kept).push_back(std::move(e));
    added_.clear();
    entries_ = std::move(kept);
    // finished goes out of scope last: releasing targets may destroy nodes, whose
    // destructors may reach the manager again.
}

namespace {
template <class Entries, class Match>
void markRemoved(Entries& entries, Match match, std::vector<RefPtr<Action>>& stopped) {
    for (auto& e : entries) {
        if (!e.removed && match(e)) {
            e.removed = true;
            stopped.push_back(e.action);
        }
    }
}
}  // namespace

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    std::vector<RefPtr<Action>> stopped;
    auto match = [action](const Entry& e) { return e.action.get() == action; };
    markRemoved(entries_, match, stopped);
    markRemoved(added_, match, stopped);
    for (auto& a : stopped) a->stop();
    if (updating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    std::vector<RefPtr<Action>> stopped;
    bool done = false;
    auto match = [&](const Entry& e) {
        if (done || e.target.get() != target || e.action->getTag() != tag) return false;
        done = true;
        return true;
    };
    markRemoved(entries_, match, stopped);
    markRemoved(added_, match, stopped);
    for (auto& a : stopped) a->stop();
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::vector<RefPtr<Action>> stopped;
    auto match = [target](const Entry& e) { return e.target.get() == target; };
    markRemoved(entries_, match, stopped);
    markRemoved(added_, match, stopped);
    for (auto& a : stopped) a->stop();
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> stopped;
    auto all = [](const Entry&) { return true; };
    markRemoved(entries_, all, stopped);
    markRemoved(added_, all, stopped);
    for (auto& a : stopped) a->stop();
    if (updating_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getActionCountOfTarget(const Node* target) const {
    std::size_t count = 0;
    for (const auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target.get() == target) ++count;
    return count;
}

bool ActionManager::hasActiveActions() const {
    for (const auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (!e.removed && e.target->isRunning()) return true;
    return false;
}
