#pragma once

#include <string_view>

// Checks on addresses handed to a web browser.
class WebAddress {
public:
    // True for an absolute http:// or https:// address (scheme in any case) with a host name,
    // made of visible characters only (no spaces or control characters), at most 2048 bytes.
    static bool isHttpOrHttps(std::string_view address);
};
