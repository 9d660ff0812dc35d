/*
 * Pins down which strings count as web addresses through two tables, one accepted and one refused,
 * each run through the same check. A failing entry prints its address, since the loops carry no
 * other label.
 */
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

TEST(WebAddress, AcceptsHttpAndHttpsAddresses) {
    // The scheme and host may be in any letter case, and ports, user names, bracketed IPv6 hosts
    // and non-ASCII host bytes pass. Shell characters pass as well, so this check does not replace
    // starting the opener without a shell.
    for (const char* address :
         {"http://example.com", "https://example.com/", "HTTPS://Example.COM/Privacy.html",
          "https://example.com:8443/a?b=c#d", "http://127.0.0.1/", "http://[::1]:80/x",
          "https://user@example.com/", "https://example.com/$(reboot);`id`|x&y",
          "https://\xe4\xbe\x8b\xe5\xad\x90.cn/"}) {
        EXPECT_TRUE(WebAddress::isHttpOrHttps(address)) << address;
    }
}

TEST(WebAddress, RefusesEverythingElse) {
    for (const char* address : {"",
                                "example.com",
                                "file:///etc/passwd",
                                "javascript:alert(1)",
                                "ftp://example.com",
                                "mailto:a@example.com",
                                "http:/example.com",
                                "http://",
                                "https:///path",
                                "http://-x",
                                "http://.x",
                                "http://exa mple.com",
                                "https://example.com/a b",
                                "https://example.com/\n--help",
                                "https://example.com/\x7f",
                                " https://example.com",
                                "-https://example.com",
                                "--help",
                                "https://example.com\t",
                                "http://a_b/",
                                "xhttp://example.com",
                                "https://?q"}) {
        EXPECT_FALSE(WebAddress::isHttpOrHttps(address)) << address;
    }
    // Length alone is the reason here: the 20-character start is accepted in the other table, and
    // 3000 more letters make 3020.
    EXPECT_FALSE(WebAddress::isHttpOrHttps("https://example.com/" + std::string(3000, 'a')));
}
