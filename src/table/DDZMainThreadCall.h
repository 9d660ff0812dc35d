#pragma once

#include <functional>
#include <memory>

#include "table/DDZTableLink.h"

class DDZGameLayer;
class Scheduler;

// Carries one call of the game thread over to the main thread and waits until it has run there.
// The work runs on the main thread with the live layer; when the layer is gone, the table was
// left, or the engine drops the task, `release` runs instead (it answers a pending callback the
// way a torn-down table does). Either way the waiting game thread is let go exactly once.
class DDZMainThreadCall {
public:
    using Work = std::function<void(DDZGameLayer&)>;

    DDZMainThreadCall(Scheduler* scheduler, std::shared_ptr<DDZTableLink> link);

    // Game thread (or main thread, where the work runs at once). Blocks until the work or the
    // release has run.
    void callAndWait(Work work, std::function<void()> release) const;

private:
    Scheduler* scheduler;
    std::shared_ptr<DDZTableLink> link;
};
