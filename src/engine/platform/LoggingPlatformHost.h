#pragma once

#include "engine/platform/PlatformHost.h"

// The host used when none is installed (tests, tools): logs each call as one line on stderr
// and does nothing else. Has no configuration values; exitGame does not end anything.
class LoggingPlatformHost : public PlatformHost {
public:
    void login() override;
    void initAdSdk(int mode) override;
    void onUserAgreed() override;
    void exitGame(int code) override;
    void loadInterAd(int provider) override;
    void showInterAd(int provider) override;
    void openBrowser(const std::string& url) override;
    std::optional<std::string> getConfigUMParams(const std::string& key) override;
};
