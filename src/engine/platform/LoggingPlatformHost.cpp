/*
 * Stands in for a platform host by writing a line to stderr for each request and doing nothing
 * else. Looking up a configuration value is the exception: it logs nothing and reports the value
 * as absent.
 */
#include "engine/platform/LoggingPlatformHost.h"

#include <cstdio>

void LoggingPlatformHost::login() {
    std::fprintf(stderr, "platform: login\n");
}

void LoggingPlatformHost::initAdSdk(int mode) {
    std::fprintf(stderr, "platform: initAdSdk(%d)\n", mode);
}

void LoggingPlatformHost::onUserAgreed() {
    std::fprintf(stderr, "platform: onUserAgreed\n");
}

// Returns to the caller, so the process keeps running after this call.
void LoggingPlatformHost::exitGame(int code) {
    std::fprintf(stderr, "platform: exitGame(%d) ignored: no host installed\n", code);
}

void LoggingPlatformHost::loadInterAd(int provider) {
    std::fprintf(stderr, "platform: loadInterAd(%d)\n", provider);
}

void LoggingPlatformHost::showInterAd(int provider) {
    std::fprintf(stderr, "platform: showInterAd(%d)\n", provider);
}

void LoggingPlatformHost::openBrowser(const std::string& url) {
    // Cut at 200 bytes so a long address cannot flood the log.
    std::fprintf(stderr, "platform: openBrowser %.200s (not opened: no host installed)\n", url.c_str());
}

std::optional<std::string> LoggingPlatformHost::getConfigUMParams(const std::string& key) {
    // No value for any key, so callers need a default of their own.
    return std::nullopt;
}
