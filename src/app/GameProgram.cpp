#include "app/GameProgram.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "app/AppCommandLine.h"
#include "app/AssetFolderSearch.h"
#include "app/AutoplayDriver.h"
#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "app/QuitTimer.h"
#include "app/RealClockHeadlessBackend.h"
#include "app/ScaledGamePace.h"
#include "app/WindowSettings.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/PlatformApi.h"
#include "engine/store/DataFolder.h"
#include "match/DDZJudge.h"
#include "match/RealGamePace.h"
#include "profile/ProfileService.h"
#include "rules/GameRandom.h"

namespace {

// How long the exit waits for a stopped deal's thread to notice the stop.
constexpr std::chrono::milliseconds kDealStopWait{2000};

// The engine a quit signal ends: set while the engine runs; a signal before it exists is kept.
class SignalQuitTarget {
public:
    static SignalQuitTarget& get() {
        static SignalQuitTarget target;
        return target;
    }
    void quit() {
        std::lock_guard lock(mutex);
        if (engine != nullptr) {
            engine->requestQuit();
        } else {
            pending = true;
        }
    }
    void attach(Engine& running) {
        std::lock_guard lock(mutex);
        engine = &running;
        if (pending) running.requestQuit();
    }
    void detach() {
        std::lock_guard lock(mutex);
        engine = nullptr;
    }

private:
    std::mutex mutex;
    Engine* engine = nullptr;
    bool pending = false;
};

void reportFirstFrame(long long frames) {
    if (frames != 1) return;
    std::printf("first-frame\n");
    std::fflush(stdout);
}

}  // namespace

int GameProgram::main(int argc, const char* const* argv) {
    AppCommandLine::Result parsed = AppCommandLine::parse(argc, argv);
    if (!parsed.ok) {
        std::fputs(AppCommandLine::refusalText(parsed.error).c_str(), stderr);
        return AppCommandLine::kUsageExitStatus;
    }
    switch (parsed.options.command) {
        case AppOptions::Command::ShowHelp:
            std::fputs(AppCommandLine::usage().c_str(), stdout);
            return 0;
        case AppOptions::Command::ShowVersion:
            std::printf("%s\n", AppCommandLine::versionLine().c_str());
            return 0;
        case AppOptions::Command::Run:
            break;
    }
    return GameProgram(std::move(parsed.options)).run();
}

GameProgram::GameProgram(AppOptions appOptions) : options(std::move(appOptions)) {}

bool GameProgram::findAssetFolder(std::string& folder, int& failureStatus) const {
    AssetFolderSearch::Result found =
        AssetFolderSearch::find(AssetFolderSearch::placesOfThisProcess(options.assetDir));
    if (found.folder) {
        folder = found.folder->string();
        return true;
    }
    std::fprintf(stderr, "quillmoor: %s\n", found.error.c_str());
    // A wrong --assets is a bad command line; anything else is a start-up failure.
    failureStatus = options.assetDir.empty() ? kStartFailureExitStatus : AppCommandLine::kUsageExitStatus;
    return false;
}

void GameProgram::seedDeals() const {
    if (options.seed) {
        GameRandom::shared().seed(*options.seed);
    } else {
        GameRandom::shared().seedFromClock();
    }
}

std::unique_ptr<Backend> GameProgram::openBackend() {
    if (options.headless) {
        auto headless = std::make_unique<RealClockHeadlessBackend>(
            Size{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
        if (options.reportFirstFrame) headless->setPresentObserver(reportFirstFrame);
        return headless;
    }
    std::error_code noExecutable;
    const SdlWindowOptions window = WindowSettings::chooseWindow(
        options, ProfileService::shared(),
        WindowSettings::findIcon(std::filesystem::read_symlink("/proc/self/exe", noExecutable)));
    std::unique_ptr<SdlBackend> sdl = SdlBackend::create(window);
    if (!sdl) {
        std::fprintf(stderr,
                     "quillmoor: no display could be opened for the window (is DISPLAY or WAYLAND_DISPLAY "
                     "set?); --headless runs the game without one\n");
        return nullptr;
    }
    if (options.reportFirstFrame) sdl->setPresentObserver(reportFirstFrame);
    return sdl;
}

void GameProgram::installPace() const {
    if (!options.fast) return;
    DDZJudge::getInstance()->setGamePace(
        std::make_shared<ScaledGamePace>(std::make_shared<RealGamePace>(), kFastPaceShare));
}

bool GameProgram::writeScreenshot(Engine& engine) const {
    if (options.screenshotPath.empty()) return true;
    // A run ended before its first frame still shows that frame.
    if (engine.getDirector().getFrameCount() == 0) engine.advance();
    if (engine.getBackend().saveScreenshot(options.screenshotPath)) return true;
    std::fprintf(stderr, "quillmoor: cannot write the screenshot to %s\n", options.screenshotPath.c_str());
    return false;
}

void GameProgram::stopDealBeforeExit() {
    // A deal still running must not outlive the engine its table lives in: stop it now; the
    // engine's shutdown then releases whatever it waits on.
    DDZJudge::getInstance()->clean();
}

void GameProgram::quitFromSignal() {
    SignalQuitTarget::get().quit();
}

int GameProgram::run() {
    // The quit signals are handled from the first line of main() (QuitSignals there).
    // The save folder first: nothing may open the store before it is known.
    if (!options.dataDir.empty()) DataFolder::setOverride(options.dataDir);
    std::string assetFolder;
    int failureStatus = kStartFailureExitStatus;
    if (!findAssetFolder(assetFolder, failureStatus)) return failureStatus;
    seedDeals();
    installPace();

    std::unique_ptr<Backend> backend = openBackend();
    if (!backend) return kStartFailureExitStatus;

    int status = 0;
    {
        Engine engine(std::move(backend));
        engine.getFiles().setAssetRoot(assetFolder);
        engine.getBackend().setBundledFont(engine.getFiles().resolve("fonts/QuillmoorCJK-Regular.otf"));
        // The host ends the game by ending the main loop; the store already holds every value.
        PlatformApi::setHost(std::make_shared<DesktopHost>([](int) {
            if (Engine* current = Engine::current()) current->requestQuit();
        }));

        GameApp app;
        if (!engine.launch(app)) {
            std::fprintf(stderr, "quillmoor: the game could not start\n");
            PlatformApi::setHost(nullptr);
            return kStartFailureExitStatus;
        }
        std::unique_ptr<AutoplayDriver> autoplay;
        if (options.autoplay) {
            autoplay = std::make_unique<AutoplayDriver>(
                engine, options.room, options.fast, stdout,
                options.myTurns ? AutoplayDriver::Reach::FirstReady : AutoplayDriver::Reach::EveryDeal);
            autoplay->setLevel(options.autoplayLevel);
            autoplay->start();
        }
        // The window's size and full-screen state are kept for the next start.
        std::optional<WindowSettings> windowSettings;
        if (!options.headless) windowSettings.emplace(engine, ProfileService::shared());
        std::optional<QuitTimer> quitTimer;
        if (options.quitAfterSeconds)
            quitTimer.emplace(*options.quitAfterSeconds, [&engine] { engine.requestQuit(); });

        SignalQuitTarget::get().attach(engine);
        status = engine.run();
        SignalQuitTarget::get().detach();
        quitTimer.reset();
        windowSettings.reset();
        if (autoplay && autoplay->getExitStatus() != 0) status = autoplay->getExitStatus();
        if (!writeScreenshot(engine) && status == 0) status = kStartFailureExitStatus;
        stopDealBeforeExit();
        autoplay.reset();
    }
    DDZJudge::getInstance()->waitForDealEnd(kDealStopWait);
    // Every value was written when it changed; a write that failed then gets one more try.
    ProfileService::shared().flush();
    PlatformApi::setHost(nullptr);
    return status;
}
