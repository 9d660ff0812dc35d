/*
 * Spreads a job's indices over the calling thread and the pool's workers. run() queues a shared
 * job, work() picks it up in a worker, and both pull indices through drain() until none are left.
 * The pool's lock guards the queue and the job's own lock guards completion, so finishing a task
 * does not hold up the queue.
 */
#include "players/SearchPool.h"

#include <algorithm>
#include <atomic>

struct SearchPool::Job {
    // Borrowed from the caller of run(); a helper that arrives late draws an index past count and
    // returns without touching it.
    const std::function<void(std::size_t)>* task = nullptr;
    std::size_t count = 0;
    int helpersWanted = 0;
    int helpersJoined = 0;  // guarded by the pool's lock
    std::atomic<std::size_t> next{0};
    std::mutex doneLock;
    std::condition_variable doneWake;
    std::size_t done = 0;  // guarded by doneLock
};

SearchPool& SearchPool::shared() {
    static SearchPool pool([] {
        // hardware_concurrency() may return 0, which gives -1 and is raised to 0 workers; 2 cores
        // give 1 worker, 8 give 3.
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        return std::clamp(cores - 1, 0, kMaxThreads - 1);
    }());
    return pool;
}

SearchPool::SearchPool(int workerCount) {
    for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { work(); });
}

SearchPool::~SearchPool() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void SearchPool::drain(Job& job) {
    for (;;) {
        const std::size_t index = job.next.fetch_add(1);
        if (index >= job.count) return;
        (*job.task)(index);
        std::lock_guard<std::mutex> guard(job.doneLock);
        // Counted after the task returns, so reaching count means no task is still running.
        if (++job.done == job.count) job.doneWake.notify_all();
    }
}

void SearchPool::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = jobs.front();
            // The worker that fills the last helper place removes the job, letting the next one
            // reach the front.
            if (++job->helpersJoined >= job->helpersWanted) jobs.pop_front();
        }
        drain(*job);
    }
}

void SearchPool::run(std::size_t count, int helpers, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    auto job = std::make_shared<Job>();
    job->task = &task;
    job->count = count;
    job->helpersWanted = std::clamp(helpers, 0, std::min(getWorkerCount(), kMaxThreads - 1));
    if (job->helpersWanted > 0 && count > 1) {
        {
            std::lock_guard<std::mutex> guard(lock);
            jobs.push_back(job);
        }
        wake.notify_all();
    }
    drain(*job);
    {
        // Workers that have not joined yet find nothing left to do; take the job off the queue.
        std::lock_guard<std::mutex> guard(lock);
        jobs.erase(std::remove(jobs.begin(), jobs.end(), job), jobs.end());
    }
    std::unique_lock<std::mutex> guard(job->doneLock);
    job->doneWake.wait(guard, [&] { return job->done == job->count; });
}
