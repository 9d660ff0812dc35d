#pragma once

#include <string>

// The two web pages the notices and the settings dialog link to, and opening them. The
// addresses are fixed when the game is built (QUILLMOOR_AGREEMENT_URL, QUILLMOOR_PRIVACY_URL).
// Main thread only.
class HomeLinks {
public:
    // The user-agreement page.
    static const char* getAgreementUrl();
    // The privacy-policy page.
    static const char* getPrivacyUrl();
    // Writes "url = <url>" to standard output and asks the host to open the page.
    static void open(const std::string& url);
};
