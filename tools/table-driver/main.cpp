// A development driver: the table of one room in a window (or headless), optionally playing itself.
// See TableDriverOptions.h for its options.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "TableDriver.h"
#include "TableDriverOptions.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/store/DataFolder.h"
#include "match/DDZJudge.h"

int main(int argc, char** argv) {
    TableDriverOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), TableDriverOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(TableDriverOptions::usage(), stdout);
        return 0;
    }
    // The driver keeps its own stored keys unless told otherwise, so trying a table out does not
    // spend the player's gold.
    DataFolder::setOverride(options.dataDir.empty()
                                ? std::filesystem::temp_directory_path() / "quillmoor-table-driver"
                                : std::filesystem::path(options.dataDir));

    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>();
    } else {
        SdlWindowOptions window;
        window.title = "Quillmoor table";
        backend = SdlBackend::create(window);
        if (!backend) return 1;
    }
    int status = 0;
    {
        Engine engine(std::move(backend));
        engine.getFiles().setAssetRoot(options.assetDir.empty() ? QUILLMOOR_TABLE_DRIVER_ASSET_DIR
                                                                : options.assetDir);
        TableDriver driver(options);
        if (!engine.launch(driver)) return 1;
        status = engine.run();
        // A screenshot that was asked for and not written is a failed run, not a quiet success.
        if (status == 0 && driver.hasScreenshotFailed()) status = 1;
        // Stop the deal and let its thread end while the engine can still run (or drop) the calls
        // it posts; only then may the engine go.
        DDZJudge* judge = DDZJudge::getInstance();
        judge->clean();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (judge->isDealRunning() && std::chrono::steady_clock::now() < deadline) {
            engine.getScheduler().runQueuedTasks();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return status;
}
