/*
 * Blocks three signals and collects them with sigwait on one thread, so `received` runs as
 * ordinary code and not inside a signal handler.
 */
#include "app/QuitSignals.h"

#include <pthread.h>
#include <signal.h>

namespace {

// The two signals that end the game, and the one that ends the wait.
sigset_t waitedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> received) {
    const sigset_t set = waitedSignals();
    // Must come before the thread starts, because a new thread inherits this mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    thread = std::thread([this, set, received = std::move(received)] {
        while (true) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) return;
            if (ending.load()) return;
            if (signal == SIGINT || signal == SIGTERM) {
                if (received) received();
            }
        }
    });
}

QuitSignals::~QuitSignals() {
    // Set before the signal goes out, so the woken thread sees it and returns.
    ending.store(true);
    pthread_kill(thread.native_handle(), SIGUSR1);
    thread.join();
}
