/*
 * Builds a headless engine with a running scene and layer for each test, and turns what the
 * backend recorded into values that tests can compare. The manifest is parsed once per process and
 * serves both to load the sprite sheets and to look up asset names. The constructor's order
 * matters: the asset root comes before the sheets, and the warning count is taken last, so that
 * newWarnings leaves out the setup.
 */
#include "PiecesTestBench.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/EngineLog.h"
#include "engine/store/DataFolder.h"
#include "table/DDZAudioMgr.h"

namespace {

// Ownership moves to the engine through the returned pointer, while out keeps a plain pointer for
// the tests, valid only as long as the engine keeps its backend.
std::unique_ptr<HeadlessBackend> makeBackend(HeadlessBackend*& out) {
    auto backend = std::make_unique<HeadlessBackend>();
    out = backend.get();
    return backend;
}

// The stored balance of these tests lives in a folder of this process, never in the player's.
const bool kPrivateDataFolder = [] {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillmoor-pieces-test-" + std::to_string(::getpid()));
    DataFolder::setOverride(folder);
    std::atexit([] {
        // With an error code, remove_all reports a failed deletion there instead of throwing out
        // of the exit handler.
        std::error_code ignored;
        std::filesystem::remove_all(DataFolder::getPath(), ignored);
    });
    return true;
}();

void resetAudioSwitches() {
    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    audio->setAudioEnable(true);
    audio->setMusicEnable(true);
    audio->setMuteEnable(false);
    audio->setVibrateEnable(true);
}

}  // namespace

// backend_ is filled in while engine_ is being constructed. It must stay without an initialiser of
// its own that could run later and overwrite the pointer.
PiecesTest::PiecesTest() : engine_(makeBackend(backend_)) {
    (void)kPrivateDataFolder;
    resetAudioSwitches();
    engine_.getFiles().setAssetRoot(QUILLMOOR_ASSET_DIR);
    for (const std::string& sheet : manifest().sheets)
        engine_.getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    scene_ = Scene::create();
    engine_.getDirector().runWithScene(scene_);
    layer_ = Layer::create();
    scene_->addChild(layer_);
    engine_.advance();
    warningsAtStart_ = EngineLog::getWarningCount();
}

PiecesTest::~PiecesTest() {
    resetAudioSwitches();
}

std::vector<std::string> PiecesTest::playedEffects() const {
    const std::string root = std::string(QUILLMOOR_ASSET_DIR) + "/";
    std::vector<std::string> names;
    for (std::string path : backend_->getPlayedEffects()) {
        // Only a leading asset root is cut off; a path from elsewhere keeps its full form and so
        // will not match an asset name.
        if (path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
        names.push_back(path);
    }
    return names;
}

int PiecesTest::newWarnings() const {
    return EngineLog::getWarningCount() - warningsAtStart_;
}

const PiecesManifest& PiecesTest::manifest() {
    // Parsed on the first call and kept for the process. If the manifest cannot be opened, the
    // loop ends at once and the sets stay empty.
    static const PiecesManifest parsed = [] {
        PiecesManifest result;
        std::ifstream in(std::string(QUILLMOOR_ASSET_DIR) + "/manifest.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind, first, second;
            // A short line leaves the later words empty. A file or sheet is named by the second
            // word, a frame by the third.
            words >> kind >> first >> second;
            if (kind == "file") result.files.insert(first);
            if (kind == "frame") result.frames.insert(second);
            if (kind == "sheet" &&
                std::find(result.sheets.begin(), result.sheets.end(), first) == result.sheets.end())
                result.sheets.push_back(first);
        }
        return result;
    }();
    return parsed;
}

int PiecesTest::scaled(int normal) {
    const char* sanitized = std::getenv("QUILLMOOR_SANITIZED");
    // Only the exact value "1" reduces the rounds: 50 become 5, and 5 become 1 rather than 0, so a
    // loop still runs.
    return sanitized && std::string(sanitized) == "1" ? std::max(1, normal / 10) : normal;
}
