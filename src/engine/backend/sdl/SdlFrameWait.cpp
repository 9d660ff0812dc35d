#include "engine/backend/sdl/SdlFrameWait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

SdlFrameWait::SdlFrameWait() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SdlFrameWait::~SdlFrameWait() {
    if (wakeFd >= 0) close(wakeFd);
}

bool SdlFrameWait::canSleep(int milliseconds) const {
    return isAvailable() && milliseconds >= 0 && milliseconds <= kLongestMilliseconds;
}

void SdlFrameWait::sleep(int milliseconds) {
    if (!isAvailable()) return;
    pollfd watched{wakeFd, POLLIN, 0};
    // A signal ends the sleep early, as a wake would: the frame loop looks at what it asks.
    if (poll(&watched, 1, milliseconds) > 0 && (watched.revents & POLLIN) != 0) drainWakes();
}

void SdlFrameWait::wake() {
    if (wakeFd < 0) return;
    const std::uint64_t one = 1;
    // A full counter already wakes the sleep; nothing is lost when this write is refused.
    [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
}

void SdlFrameWait::drainWakes() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeFd, &count, sizeof count);
}
