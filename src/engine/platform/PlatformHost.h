#pragma once

#include <optional>
#include <string>

// The program around the game: a desktop process, or later a phone's activity.
//
// PlatformApi forwards each of its calls to exactly one of these methods on the installed host.
// All methods are called on the engine's main thread; none may throw.
class PlatformHost {
public:
    virtual ~PlatformHost();

    // Signs the player in with the host's account service (if it has one).
    virtual void login() = 0;
    // Starts the host's advertising; the game passes 1.
    virtual void initAdSdk(int mode) = 0;
    // The player accepted the user agreement and privacy notice.
    virtual void onUserAgreed() = 0;
    // Ends the program; the game passes 1.
    virtual void exitGame(int code) = 0;
    // Preloads / shows one interstitial advertisement from the given network (the game passes 0).
    virtual void loadInterAd(int provider) = 0;
    virtual void showInterAd(int provider) = 0;
    // Opens a web page. A host must refuse anything it cannot open safely.
    virtual void openBrowser(const std::string& url) = 0;
    // The host's configuration value for key: a string (possibly empty), or no value when the
    // host has none for it.
    virtual std::optional<std::string> getConfigUMParams(const std::string& key) = 0;
};
