/*
 * Decides whether text may go to a browser as a web address, without resolving or contacting
 * anything. The checks narrow step by step: length, scheme, forbidden bytes anywhere, then the
 * host cut out of the authority.
 */
#include "engine/platform/WebAddress.h"

#include <cctype>

namespace {

constexpr std::size_t kMaxLength = 2048;

// The prefix must be given in lower case, since only text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool isHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '[' || c == ']' ||
           c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

bool WebAddress::isHttpOrHttps(std::string_view address) {
    if (address.size() > kMaxLength) return false;
    std::string_view rest;
    if (startsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (startsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    // The authority runs to the first '/', '?' or '#'; drop any user part before the host.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    // A bracketed IPv6 host has colons of its own, so it is not cut at the first one.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
    if (host.empty() || host.front() == '-' || host.front() == '.') return false;
    for (char c : host)
        if (!isHostCharacter(c)) return false;
    return true;
}
