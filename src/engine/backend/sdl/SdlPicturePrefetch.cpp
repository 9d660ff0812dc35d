/*
 * Hands decoded pictures from a worker thread to whoever asks for them by path. decodeAll fills
 * the entries in list order and publishes each one under the mutex with its done flag, then
 * signals; take finds an entry, sleeps until that flag is set and moves the pixels out.
 */
#include "engine/backend/sdl/SdlPicturePrefetch.h"

#include <new>

#include "engine/backend/sdl/SdlPngFile.h"

SdlPicturePrefetch::SdlPicturePrefetch(std::vector<std::string> paths) {
    entries.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) entries[i].path = std::move(paths[i]);
    worker = std::jthread([this](std::stop_token stop) { decodeAll(stop); });
}

SdlPicturePrefetch::~SdlPicturePrefetch() {
    worker.request_stop();
    if (worker.joinable()) worker.join();
}

void SdlPicturePrefetch::decodeAll(const std::stop_token& stop) {
    for (Entry& entry : entries) {
        if (stop.stop_requested()) return;
        Picture picture;
        auto plainMemory = [&picture](int width, int height) -> SdlPngTarget {
            const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            // Not zeroed: every row is decoded over it.
            picture.pixels.reset(new (std::nothrow) std::uint32_t[count]);
            if (!picture.pixels) return {};
            picture.width = width;
            picture.height = height;
            return {picture.pixels.get(), width * 4};
        };
        std::string error;
        const bool ok = SdlPngFile::loadInto(entry.path, SdlPngPixels::Argb8888, plainMemory, error);
        {
            // Decoding ran without the lock, so take is held up only for this hand-over. The flags
            // and the picture change together, or a woken take could find a finished entry without
            // its pixels.
            const std::lock_guard<std::mutex> lock(mutex);
            entry.done = true;
            entry.ok = ok;
            if (ok) entry.picture = std::move(picture);
        }
        decoded.notify_all();
    }
}

bool SdlPicturePrefetch::take(const std::string& path, Picture& out) {
    std::unique_lock<std::mutex> lock(mutex);
    for (Entry& entry : entries) {
        // Passing over taken entries lets a path listed twice be taken twice, one entry each time.
        if (entry.path != path || entry.taken) continue;
        decoded.wait(lock, [&entry] { return entry.done; });
        entry.taken = true;
        ++takenCount;
        if (!entry.ok) return false;
        out = std::move(entry.picture);
        return true;
    }
    return false;
}

bool SdlPicturePrefetch::isEmpty() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return takenCount == entries.size();
}
