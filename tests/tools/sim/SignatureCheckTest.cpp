/*
 * Runs the signature check script against small expectation files and looks at its exit status and
 * its two output streams. Real signatures are first taken from the simulator with the same mode,
 * seed and deal count, so no test depends on a stored value that a change of play would outdate.
 * The fixture writes the lines to a temporary file, points the script to it through the
 * environment and deletes it afterwards. Status 0 means all runs matched, 1 a changed signature, 2
 * an unusable file or call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "ToolRun.h"

// scripts/check-signatures.sh as CI runs it, over expected-signature files of the test's own.
namespace {
const std::string kSim = QUILLMOOR_SIM_TOOL;
const std::string kScript = QUILLMOOR_CHECK_SIGNATURES;
const std::string kBuildDir = QUILLMOOR_BUILD_DIR;

// Gives an empty string when the output has no signature; a failed exit status is recorded as
// well, but the calling test goes on.
std::string signatureOf(const std::string& mode, const std::string& seed, const std::string& deals) {
    const ToolRun run = ToolRun::run(kSim, {"--mode", mode, "--seed", seed, "--deals", deals, "--json"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const JsonReader::Result parsed = JsonReader::parse(run.out);
    const JsonValue* signature = parsed.ok ? parsed.value.find("signature") : nullptr;
    return signature && signature->isString() ? signature->asString() : "";
}

class SignatureCheckTest : public ::testing::Test {
protected:
    ~SignatureCheckTest() override { std::remove(expectedPath.c_str()); }

    ToolRun check(const std::string& expectedLines) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the script reads it.
        std::ofstream(expectedPath) << expectedLines;
        // env sets both variables for the child alone, so the test process keeps its own
        // environment.
        return ToolRun::run("/usr/bin/env", {"QUILLMOOR_EXPECTED_SIGNATURES=" + expectedPath,
                                             "QUILLMOOR_SIM=" + kSim, "bash", kScript, kBuildDir});
    }

    // Process id and test name together keep test processes that run at the same time from
    // overwriting each other's file.
    const std::string expectedPath = "/tmp/quillmoor-expected-signatures-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
};

TEST_F(SignatureCheckTest, PassesWhenEveryRunPlaysAsExpected) {
    const std::string huopin = signatureOf("huopin", "5", "10");
    const std::string normal = signatureOf("normal", "3", "10");
    // Comments, blank lines and repeated spaces between the fields must all be accepted.
    const ToolRun run =
        check("# a comment, then a blank line\n\nhuopin 5 10 " + huopin + "\nnormal   3 10 " + normal + "\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("ok   huopin (seed 5, 10 deals): " + huopin), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ok   normal (seed 3, 10 deals): " + normal), std::string::npos) << run.out;
}

TEST_F(SignatureCheckTest, AChangedSignatureFailsNamingTheRoomAndBothValues) {
    const std::string huopin = signatureOf("huopin", "5", "10");
    const std::string jingbao = signatureOf("jingbao", "3", "10");
    const ToolRun run = check("huopin 5 10 " + huopin + "\njingbao 3 10 0123456789abcdef\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("FAIL jingbao (seed 3, 10 deals): expected 0123456789abcdef, got " + jingbao),
              std::string::npos)
        << run.err;
    // A room that matched must not show up among the errors.
    EXPECT_EQ(run.err.find("huopin"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 2 signature(s) changed"), std::string::npos) << run.err;
}

TEST_F(SignatureCheckTest, ABadFileOrUsageExitsWithTwo) {
    // One field too few, one too many, and a file with nothing to check: the last must not count
    // as success.
    const std::vector<std::string> files = {"normal 7 10\n", "normal 7 10 abc extra\n", "# only a comment\n"};
    for (const std::string& file : files) {
        const ToolRun run = check(file);
        EXPECT_EQ(run.exitStatus, 2) << file;
        EXPECT_NE(run.err.find("check-signatures:"), std::string::npos) << file << run.err;
    }
    // Called without the build directory, the script must explain its usage.
    const ToolRun noArguments = ToolRun::run("/usr/bin/env", {"bash", kScript});
    EXPECT_EQ(noArguments.exitStatus, 2);
    EXPECT_NE(noArguments.err.find("usage"), std::string::npos) << noArguments.err;
}
}  // namespace
