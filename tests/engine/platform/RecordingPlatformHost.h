/*
 * Gives tests a platform host whose calls can be compared as text, in the order they came. An
 * argument follows the method name after one space, so showInterAd(0) becomes "showInterAd 0".
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/PlatformHost.h"

// A host that writes down every call as one line ("login", "initAdSdk 1", "openBrowser URL")
// and answers configuration values from a map.
class RecordingPlatformHost : public PlatformHost {
public:
    std::vector<std::string> calls;
    std::map<std::string, std::string> config;

    void login() override { calls.push_back("login"); }
    void initAdSdk(int mode) override { calls.push_back("initAdSdk " + std::to_string(mode)); }
    void onUserAgreed() override { calls.push_back("onUserAgreed"); }
    void exitGame(int code) override { calls.push_back("exitGame " + std::to_string(code)); }
    void loadInterAd(int provider) override { calls.push_back("loadInterAd " + std::to_string(provider)); }
    void showInterAd(int provider) override { calls.push_back("showInterAd " + std::to_string(provider)); }
    void openBrowser(const std::string& url) override { calls.push_back("openBrowser " + url); }
    std::optional<std::string> getConfigUMParams(const std::string& key) override {
        // Lookups are recorded before the search, so keys without a value appear in the list too.
        calls.push_back("getConfigUMParams " + key);
        auto found = config.find(key);
        // Searching with find leaves the map unchanged and keeps a missing key apart from one
        // whose value is empty.
        if (found == config.end()) return std::nullopt;
        return found->second;
    }
};
