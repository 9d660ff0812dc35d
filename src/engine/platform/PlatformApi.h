#pragma once

#include <memory>
#include <optional>
#include <string>

class PlatformHost;

// Ad network of an advertising call; the game uses only the first.
enum class AdProvider : int { Default = 0 };

// The game's calls into its host. Each forwards to one method of the installed PlatformHost;
// with none installed, a host that only logs answers. Main thread only, except setHost/getHost,
// which are safe from any thread. A null string argument is ignored (no call is made).
class PlatformApi {
public:
    static void login();
    static void initAdSdk(int mode);
    static void onUserAgreed();
    static void exitGame(int code);
    static void loadInterstitialAd(AdProvider provider);
    static void showInterstitialAd(AdProvider provider);
    static void openUrl(const char* url);
    // The host's value for key (owned by the caller), or no value when it has none.
    static std::optional<std::string> getConfigParams(const char* key);
    // Analytics calls the desktop has no use for: they do nothing.
    static void event(const char* name);
    static void reportScore(int score, const char* board);

    // Installs the host every call goes to; null puts back the logging host.
    static void setHost(std::shared_ptr<PlatformHost> host);
    // The installed host (never null). The pointer keeps it alive during a call.
    static std::shared_ptr<PlatformHost> getHost();
};
