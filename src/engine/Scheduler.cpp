/*
 * Keeps a clock that moves only in update, and fires timers in order of due time before it
 * advances the actions. Timers sit in a flat list, identified by owner and key; removal marks an
 * entry, and marked entries are dropped only when no callback is running. Timers whose owner is
 * not running are held back, while those without an owner always count. Work posted to the main
 * thread goes through a separate queue, which update does not run; runQueuedTasks does.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/EngineAssert.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace {
// Due times add up in floating point; a timer this close to the target time is due.
constexpr double kDueTolerance = 1e-9;
// A stalled frame fires at most this many timer calls, so a tiny interval cannot spin.
constexpr int kMaxFiringsPerUpdate = 10000;
}  // namespace

Scheduler::~Scheduler() {
    closeQueue();
    // Drop timers before actions: callbacks may hold nodes.
    std::vector<Timer> old;
    // After the swap timers_ is already empty when the callbacks are destroyed, so a destructor
    // that calls back in finds no timers.
    old.swap(timers_);
}

// Marked entries are skipped, so a key can be scheduled again before its old entry is dropped. The
// pointer holds only until timers_ grows or is compacted.
Scheduler::Timer* Scheduler::findTimer(const Node* owner, std::string_view key) {
    for (auto& t : timers_)
        if (!t.removed && t.owner == owner && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* owner, std::string_view key) const {
    for (const auto& t : timers_)
        if (!t.removed && t.owner == owner && t.key == key) return &t;
    return nullptr;
}

void Scheduler::scheduleTimer(Node* owner, std::string_view key, std::function<void(float)> callback,
                              float interval, unsigned repeats, float firstDelay) {
    QUILLMOOR_EXPECT_MAIN_THREAD(*this, "Scheduler::scheduleTimer");
    if (!callback) {
        EngineLog::warn("scheduler", "timer \"" + std::string(key) + "\" without a function ignored");
        return;
    }
    Timer fresh;
    fresh.owner = owner;
    fresh.key = std::string(key);
    fresh.callback = std::move(callback);
    fresh.interval = std::max(0.0f, interval);
    fresh.nextDue = now_ + std::max(0.0f, firstDelay);
    fresh.lastCall = now_;
    // The count includes the first call: repeats 2 gives 3 calls. kRepeatForever is kept as is,
    // because adding 1 would wrap it to 0.
    fresh.callsLeft = repeats == kRepeatForever ? kRepeatForever : repeats + 1;
    fresh.order = nextOrder_++;
    if (Timer* existing = findTimer(owner, key)) {
        // Replace in place; during firing the slot may be read again, so overwrite fields.
        *existing = std::move(fresh);
        return;
    }
    timers_.push_back(std::move(fresh));
}

void Scheduler::unscheduleTimer(const Node* owner, std::string_view key) {
    QUILLMOOR_EXPECT_MAIN_THREAD(*this, "Scheduler::unscheduleTimer");
    if (Timer* t = findTimer(owner, key)) {
        t->removed = true;
        // Frees what the callback captured at once. A timer may unschedule itself from its own
        // callback, since fireNextDueTimer runs a local copy.
        t->callback = nullptr;
    }
    if (firing_ == 0) compactTimers();
}

void Scheduler::unscheduleAllTimersOf(const Node* owner) {
    QUILLMOOR_EXPECT_MAIN_THREAD(*this, "Scheduler::unscheduleAllTimersOf");
    for (auto& t : timers_) {
        if (!t.removed && t.owner == owner) {
            t.removed = true;
            t.callback = nullptr;
        }
    }
    if (firing_ == 0) compactTimers();
}

bool Scheduler::isTimerScheduled(const Node* owner, std::string_view key) const {
    return findTimer(owner, key) != nullptr;
}

// Returns -1 when no timer can fire and 0 when one is overdue. The wait counts from the clock's
// last update.
double Scheduler::getSecondsUntilNextTimer() const {
    double best = -1.0;
    for (const auto& t : timers_) {
        if (t.removed || (t.owner && !t.owner->isRunning())) continue;
        const double wait = std::max(0.0, t.nextDue - now_);
        if (best < 0.0 || wait < best) best = wait;
    }
    return best;
}

void Scheduler::compactTimers() {
    // Called after every update: most find nothing to drop, and the partition allocates.
    if (std::none_of(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; })) return;
    // The dropped callbacks die at the end of this function, after the erase, so their destructors
    // meet a consistent list.
    std::vector<Timer> dropped;
    auto firstRemoved =
        std::stable_partition(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; });
    std::move(firstRemoved, timers_.end(), std::back_inserter(dropped));
    timers_.erase(firstRemoved, timers_.end());
}

// Fires the earliest timer due by upTo; false when none is due.
bool Scheduler::fireNextDueTimer(double upTo) {
    // The whole list is searched for each firing, because the previous callback may have added,
    // replaced or removed timers. Equal due times go by order of scheduling.
    std::size_t best = timers_.size();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (t.removed || (t.owner && !t.owner->isRunning())) continue;
        if (t.nextDue > upTo + kDueTolerance) continue;
        if (best == timers_.size() || t.nextDue < timers_[best].nextDue ||
            (t.nextDue == timers_[best].nextDue && t.order < timers_[best].order))
            best = i;
    }
    if (best == timers_.size()) return false;

    Timer& timer = timers_[best];
    // The clock steps to the due time, so callbacks see time in sequence. With interval 0.25 and
    // first delay 0.25 from time 0, an update of 1.0 fires at 0.25, 0.5, 0.75 and 1.0, passing
    // 0.25 each time.
    now_ = std::max(now_, timer.nextDue);
    const float sincePrevious = static_cast<float>(now_ - timer.lastCall);
    timer.lastCall = now_;
    bool last = false;
    if (timer.callsLeft != kRepeatForever) last = --timer.callsLeft == 0;
    if (last) {
        timer.removed = true;
    } else if (timer.interval > 0.0) {
        timer.nextDue += timer.interval;
    } else {
        // Every update: due again at the next one, not within this one.
        timer.nextDue = upTo + 2 * kDueTolerance;
    }
    // The callback may schedule timers and reallocate timers_, so neither the stored function nor
    // the timer reference is used from the call onwards. The RefPtr keeps the owner alive even if
    // the callback removes it from the scene.
    std::function<void(float)> callback = last ? std::move(timer.callback) : timer.callback;
    RefPtr<Node> keepOwner(timer.owner);
    ++firing_;
    callback(sincePrevious);
    --firing_;
    return true;
}

void Scheduler::update(double dt) {
    QUILLMOOR_EXPECT_MAIN_THREAD(*this, "Scheduler::update");
    if (dt < 0.0) dt = 0.0;
    // Time stands still for the timers of nodes that are not on screen.
    for (auto& t : timers_) {
        if (!t.removed && t.owner && !t.owner->isRunning()) {
            // Moving both times by dt keeps the remaining wait and the elapsed seconds as they
            // were when the owner stopped running.
            t.nextDue += dt;
            t.lastCall += dt;
        }
    }
    const double target = now_ + dt;
    int firings = 0;
    while (firings < kMaxFiringsPerUpdate && fireNextDueTimer(target)) ++firings;
    // Timers still due at the limit are not lost; they stay overdue and go on firing in the next
    // update.
    if (firings == kMaxFiringsPerUpdate) EngineLog::warn("scheduler", "too many timer calls in one frame");
    now_ = std::max(now_, target);
    if (firing_ == 0) compactTimers();
    actions_.update(dt);
}

bool Scheduler::postToMain(std::function<void()> work, std::function<void()> onCancel) {
    return queue_->post(std::move(work), std::move(onCancel));
}

bool Scheduler::postToMainAndWait(std::function<void()> work) {
    return queue_->postAndWait(std::move(work));
}

std::size_t Scheduler::runQueuedTasks() {
    QUILLMOOR_EXPECT_MAIN_THREAD(*this, "Scheduler::runQueuedTasks");
    return queue_->runQueued();
}

bool Scheduler::hasQueuedTasks() const {
    return queue_->hasQueued();
}

void Scheduler::closeQueue() {
    queue_->close();
}

void Scheduler::setWakeFunction(std::function<void()> wake) {
    queue_->setWakeFunction(std::move(wake));
}

void Scheduler::adoptCurrentThreadAsMain() {
    queue_->adoptCurrentThreadAsMain();
}

bool Scheduler::isMainThread() const {
    return queue_->isMainThread();
}

bool Scheduler::isOffMainThread() const {
    return queue_->isOffMainThread();
}

// During a callback the entries are only marked, and the running update drops them when it ends.
// Otherwise they are swapped out and destroyed on return, with timers_ already empty.
void Scheduler::removeAllTimers() {
    std::vector<Timer> old;
    for (auto& t : timers_) {
        t.removed = true;
    }
    if (firing_ == 0) old.swap(timers_);
}
