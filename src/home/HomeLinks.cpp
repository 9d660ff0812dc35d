/*
 * Supplies two page addresses set by macros and passes a chosen address to the platform.
 */
#include "home/HomeLinks.h"

#include <cstdio>

#include "engine/platform/PlatformApi.h"

#ifndef QUILLMOOR_AGREEMENT_URL
// Used only when the build has not defined the macro itself.
#define QUILLMOOR_AGREEMENT_URL "https://quillmoor.example/user-agreement.html"
#endif
#ifndef QUILLMOOR_PRIVACY_URL
#define QUILLMOOR_PRIVACY_URL "https://quillmoor.example/privacy-policy.html"
#endif

const char* HomeLinks::getAgreementUrl() {
    return QUILLMOOR_AGREEMENT_URL;
}

const char* HomeLinks::getPrivacyUrl() {
    return QUILLMOOR_PRIVACY_URL;
}

void HomeLinks::open(const std::string& url) {
    std::printf("url = %s\n", url.c_str());
    // Flushed so the line is out before the host takes over.
    std::fflush(stdout);
    PlatformApi::openUrl(url.c_str());
}
