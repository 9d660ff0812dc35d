#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Decodes a list of PNG files on one worker thread, in the order given, into plain ARGB8888
// memory while the main thread does other start-up work (the window opening, fonts, building
// the first screen); the main thread takes each picture when it makes its texture (textures are
// made on the main thread only). Made, used and destroyed on the main thread.
class SdlPicturePrefetch {
public:
    // One decoded picture: width * height pixels, row after row, no padding.
    struct Picture {
        int width = 0;
        int height = 0;
        std::unique_ptr<std::uint32_t[]> pixels;
    };

    // Starts decoding paths (resolved file paths) at once on a new thread.
    explicit SdlPicturePrefetch(std::vector<std::string> paths);
    // Stops after the picture being decoded and joins the thread; untaken pictures are freed.
    ~SdlPicturePrefetch();
    SdlPicturePrefetch(const SdlPicturePrefetch&) = delete;
    SdlPicturePrefetch& operator=(const SdlPicturePrefetch&) = delete;

    // True, with the picture moved into out, when path is on the list and decoded (waiting for
    // it if the worker has not got that far). False when path is not on the list, was taken
    // already, or could not be read: the caller then reads it itself (and reports the error).
    bool take(const std::string& path, Picture& out);
    // True once every picture on the list was taken (or given up on by take).
    bool isEmpty() const;

private:
    struct Entry {
        std::string path;  // set before the worker starts; never changed
        bool done = false;
        bool ok = false;
        bool taken = false;
        Picture picture;
    };
    void decodeAll(const std::stop_token& stop);

    mutable std::mutex mutex;
    std::condition_variable decoded;
    std::vector<Entry> entries;  // never resized once the worker runs
    std::size_t takenCount = 0;
    std::jthread worker;  // last: started once everything above exists, joined first
};
