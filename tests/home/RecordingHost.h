#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformHost.h"

// A host that writes down every call, in order, as one line ("login", "initAdSdk 1",
// "openBrowser <url>"), and has no configuration values.
class RecordingHost : public PlatformHost {
public:
    std::vector<std::string> calls;

    void login() override { calls.push_back("login"); }
    void initAdSdk(int mode) override { calls.push_back("initAdSdk " + std::to_string(mode)); }
    void onUserAgreed() override { calls.push_back("onUserAgreed"); }
    void exitGame(int code) override { calls.push_back("exitGame " + std::to_string(code)); }
    void loadInterAd(int provider) override { calls.push_back("loadInterAd " + std::to_string(provider)); }
    void showInterAd(int provider) override { calls.push_back("showInterAd " + std::to_string(provider)); }
    void openBrowser(const std::string& url) override { calls.push_back("openBrowser " + url); }
    std::optional<std::string> getConfigUMParams(const std::string& key) override { return std::nullopt; }
};
