#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"

// A headless engine on a virtual clock, with a private asset folder for pictures and sheets.
class EngineTestBench {
public:
    explicit EngineTestBench(Size window = {854.0f, 480.0f}) {
        auto backend = std::make_unique<HeadlessBackend>(window);
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        static int serial = 0;
        assets_ = std::filesystem::temp_directory_path() /
                  ("quillmoor-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(assets_);
        engine_->getFiles().setAssetRoot(assets_.string());
    }
    ~EngineTestBench() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }
    // Ends the engine early (shutdown tests); the backend goes with it.
    void shutDown() {
        engine_.reset();
        backend_ = nullptr;
    }

    // Writes a PNG header of width x height under name (enough for the headless backend).
    void writePng(const std::string& name, std::uint32_t width, std::uint32_t height) {
        std::string bytes("\x89PNG\r\n\x1a\n", 8);
        appendBigEndian(bytes, 13);
        bytes += "IHDR";
        appendBigEndian(bytes, width);
        appendBigEndian(bytes, height);
        bytes += std::string("\x08\x06\x00\x00\x00", 5);
        writeFile(name, bytes);
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        const auto path = assets_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Number of loop iterations to use in a test: fewer under the sanitizers.
    static int scaled(int normal) {
        const char* sanitized = std::getenv("QUILLMOOR_SANITIZED");
        return sanitized && std::string(sanitized) == "1" ? std::max(1, normal / 10) : normal;
    }

private:
    static void appendBigEndian(std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
    }

    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path assets_;
};
