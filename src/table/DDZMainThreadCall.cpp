/*
 * Hands work to the main thread through the scheduler and blocks the caller on a promise, which
 * whichever task runs fulfils.
 */
#include "table/DDZMainThreadCall.h"

#include <future>
#include <utility>

#include "engine/Scheduler.h"

DDZMainThreadCall::DDZMainThreadCall(Scheduler* mainScheduler, std::shared_ptr<DDZTableLink> tableLink)
    : scheduler(mainScheduler), link(std::move(tableLink)) {}

namespace {
// Runs `release` once, if set.
void runRelease(const std::function<void()>& release) {
    if (release) release();
}
}  // namespace

void DDZMainThreadCall::callAndWait(Work work, std::function<void()> release) const {
    if (!scheduler) {
        runRelease(release);
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // The live layer is looked up when the task runs, not when it is posted, so a table left
    // meanwhile gets the release.
    auto onMain = [link = link, work = std::move(work), release, done] {
        if (DDZGameLayer* layer = link->getLiveLayer())
            work(*layer);
        else
            runRelease(release);
        done->set_value();
    };
    auto onCancel = [release, done] {
        runRelease(release);
        done->set_value();
    };
    // Posting and waiting here would deadlock, the main thread blocking on its own task.
    if (scheduler->isMainThread()) {
        onMain();
        return;
    }
    scheduler->postToMain(std::move(onMain), std::move(onCancel));
    finished.wait();
}
