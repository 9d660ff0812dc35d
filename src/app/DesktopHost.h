#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/PlatformHost.h"

// The host of the desktop program.
//
// Login, advertising and agreement calls are logged (one line on stderr each). Web pages open
// with the opener program (xdg-open) started directly, without a shell, with the address as
// its only argument; anything but an http or https address is refused. Configuration values
// come from the environment variables QUILLMOOR_CONFIG_<key>. exitGame calls the exit handler
// given at construction, which ends the main loop.
class DesktopHost : public PlatformHost {
public:
    using ExitHandler = std::function<void(int code)>;

    // exitHandler may be empty (exitGame is then only logged). opener is looked up in PATH
    // when it has no '/'.
    explicit DesktopHost(ExitHandler exitHandler, std::string opener = "xdg-open");
    ~DesktopHost() override;

    void login() override;
    void initAdSdk(int mode) override;
    void onUserAgreed() override;
    void exitGame(int code) override;
    void loadInterAd(int provider) override;
    void showInterAd(int provider) override;
    void openBrowser(const std::string& url) override;
    std::optional<std::string> getConfigUMParams(const std::string& key) override;

    // Starts the opener for url; false when the address is refused or the program cannot start.
    bool startOpener(const std::string& url);
    // Waits until every opener started so far has ended (tests, and a clean exit).
    void waitForOpeners();

private:
    void reapFinishedOpeners();

    ExitHandler exitHandler;
    std::string opener;
    std::mutex childrenMutex;
    std::vector<pid_t> children;
};
