/*
 * Checks the desktop host against real child processes and real environment variables. FakeOpener
 * writes a small script into a temporary folder, the host is built with that script's path, and
 * what the script received is read back from its record file. The script writes that file in its
 * own process, so waitForOpeners has to come between startOpener and any look at the record. The
 * later tests cover an opener that cannot be started, configuration lookups, and the exit handler
 * reached through PlatformApi.
 */
#include "app/DesktopHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/PlatformApi.h"

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder holding a stand-in for xdg-open that writes its argument count and arguments.
class FakeOpener {
public:
    FakeOpener() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-opener-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        std::ofstream script(program());
        // The count goes first and then each argument on its own line, so a single argument A is
        // recorded as "1\nA\n". An address split in two would change the count.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record().string() << "'\n";
        // Closing flushes the script and gives up the write handle; Linux refuses to execute a
        // file that is still open for writing.
        script.close();
        chmod(program().c_str(), 0755);
    }
    ~FakeOpener() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path program() const { return folder / "fake-opener"; }
    std::filesystem::path record() const { return folder / "record.txt"; }
    std::filesystem::path folder;
};

}  // namespace

TEST(DesktopHost, OpensAnAddressAsTheOpenersOnlyArgumentWithoutAShell) {
    FakeOpener opener;
    DesktopHost host(nullptr, opener.program().string());
    // Every shell metacharacter here would run a command if a shell saw the address.
    std::string marker = (opener.folder / "ran").string();
    // ${IFS} gives a shell its word break without a literal space, which the host would refuse
    // before starting anything.
    std::string address = "https://example.com/?a=1&b=$(touch${IFS}" + marker + ");touch${IFS}" + marker +
                          "|`touch${IFS}" + marker + "`'\"*";
    ASSERT_TRUE(host.startOpener(address));
    host.waitForOpeners();
    EXPECT_EQ(readText(opener.record()), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopHost, RefusesAddressesThatAreNotWebPages) {
    FakeOpener opener;
    DesktopHost host(nullptr, opener.program().string());
    for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a b", ""}) {
        EXPECT_FALSE(host.startOpener(address)) << address;
        // The same address goes through openBrowser too, so the missing record below speaks for
        // both ways in.
        host.openBrowser(address);
    }
    host.waitForOpeners();
    EXPECT_FALSE(std::filesystem::exists(opener.record()));
}

TEST(DesktopHost, MissingOpenerIsReportedNotFatal) {
    DesktopHost host(nullptr, "/nonexistent/quillmoor-no-opener");
    EXPECT_FALSE(host.startOpener("https://example.com"));
}

TEST(DesktopHost, ConfigValuesComeFromTheEnvironment) {
    DesktopHost host(nullptr);
    unsetenv("QUILLMOOR_CONFIG_ratetimes");
    EXPECT_EQ(host.getConfigUMParams("ratetimes"), std::nullopt);
    setenv("QUILLMOOR_CONFIG_ratetimes", "5", 1);
    EXPECT_EQ(host.getConfigUMParams("ratetimes"), std::optional<std::string>("5"));
    // A variable that is set but empty is still a value, distinct from one that is not set.
    setenv("QUILLMOOR_CONFIG_ratetimes", "", 1);
    EXPECT_EQ(host.getConfigUMParams("ratetimes"), std::optional<std::string>(""));
    unsetenv("QUILLMOOR_CONFIG_ratetimes");
    // A key that cannot name a variable has no value, whatever the environment holds.
    setenv("QUILLMOOR_CONFIG_a", "x", 1);
    EXPECT_EQ(host.getConfigUMParams("a=b"), std::nullopt);
    EXPECT_EQ(host.getConfigUMParams(""), std::nullopt);
    EXPECT_EQ(host.getConfigUMParams("a"), std::optional<std::string>("x"));
    unsetenv("QUILLMOOR_CONFIG_a");
}

TEST(DesktopHost, ExitGameEndsTheMainLoopThroughItsHandler) {
    int exitCode = -1;
    auto host = std::make_shared<DesktopHost>([&](int code) { exitCode = code; });
    PlatformApi::setHost(host);
    PlatformApi::exitGame(1);
    PlatformApi::login();
    PlatformApi::initAdSdk(1);
    // The handler refers to this test's local exitCode, so the host is taken out of PlatformApi
    // before the test ends.
    PlatformApi::setHost(nullptr);
    EXPECT_EQ(exitCode, 1);
    DesktopHost withoutHandler(nullptr);
    withoutHandler.exitGame(1);  // only logged
}
