/*
 * Passes the game's calls on to whichever host is installed at that moment. A forwarding call asks
 * getHost for a shared pointer, which is copied under the mutex, and then runs the host's method
 * with the mutex already released. A slow host therefore blocks nobody, and a host may call
 * setHost from inside its own method.
 */
#include "engine/platform/PlatformApi.h"

#include <mutex>

#include "engine/platform/LoggingPlatformHost.h"
#include "engine/platform/PlatformHost.h"

namespace {

// Built on first use, like the two objects below, so a static initialiser in another source file
// can already install a host.
std::mutex& hostMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<PlatformHost>& installedHost() {
    static std::shared_ptr<PlatformHost> host;
    return host;
}

std::shared_ptr<PlatformHost> loggingHost() {
    static auto host = std::make_shared<LoggingPlatformHost>();
    return host;
}

}  // namespace

void PlatformApi::setHost(std::shared_ptr<PlatformHost> host) {
    std::lock_guard lock(hostMutex());
    installedHost() = std::move(host);
}

std::shared_ptr<PlatformHost> PlatformApi::getHost() {
    std::lock_guard lock(hostMutex());
    if (installedHost()) return installedHost();
    return loggingHost();
}

void PlatformApi::login() {
    getHost()->login();
}

void PlatformApi::initAdSdk(int mode) {
    getHost()->initAdSdk(mode);
}

void PlatformApi::onUserAgreed() {
    getHost()->onUserAgreed();
}

void PlatformApi::exitGame(int code) {
    getHost()->exitGame(code);
}

void PlatformApi::loadInterstitialAd(AdProvider provider) {
    getHost()->loadInterAd(static_cast<int>(provider));
}

void PlatformApi::showInterstitialAd(AdProvider provider) {
    getHost()->showInterAd(static_cast<int>(provider));
}

void PlatformApi::openUrl(const char* url) {
    // The host takes a std::string, which must not be built from a null pointer.
    if (url == nullptr) return;
    getHost()->openBrowser(url);
}

std::optional<std::string> PlatformApi::getConfigParams(const char* key) {
    if (key == nullptr) return std::nullopt;
    return getHost()->getConfigUMParams(key);
}

void PlatformApi::event(const char* name) {}

void PlatformApi::reportScore(int score, const char* board) {}
