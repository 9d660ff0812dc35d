#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A few worker threads shared by every expert seat of the process. A job is a count of
// independent tasks; the thread that runs it works on it too, and up to the number of helpers it
// asks for join in, so a job always finishes even when every worker is busy elsewhere. Tasks
// write their results to their own slots; the order they run in never matters.
//
// Threads: run() may be called from any thread, several at once.
class SearchPool {
public:
    // At most this many threads work on one job, the caller included.
    static constexpr int kMaxThreads = 4;

    // The process-wide pool: kMaxThreads - 1 workers, or fewer on a machine with fewer cores.
    static SearchPool& shared();

    explicit SearchPool(int workerCount);
    ~SearchPool();
    SearchPool(const SearchPool&) = delete;
    SearchPool& operator=(const SearchPool&) = delete;

    int getWorkerCount() const { return static_cast<int>(workers.size()); }

    // Runs task(i) for every i in [0, count) on the calling thread and at most `helpers` workers;
    // returns when every task has returned.
    void run(std::size_t count, int helpers, const std::function<void(std::size_t)>& task);

private:
    struct Job;

    void work();
    static void drain(Job& job);

    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> jobs;
    bool stopping = false;
    std::vector<std::thread> workers;
};
