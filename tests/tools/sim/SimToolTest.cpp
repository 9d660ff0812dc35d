/*
 * Starts the simulator program as a separate process and checks what a caller sees: exit status,
 * JSON or readable summary, and messages on the error stream. Most tests go through ToolRun and
 * then through the small JSON helpers, which record a test failure and hand back a harmless value
 * instead of stopping. Signatures stand for the whole course of play, so two runs are compared by
 * comparing those strings. Two helpers prepare special surroundings: one puts standard output on a
 * device that refuses writes, the other confines child processes to one processor.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "ToolRun.h"

extern char** environ;

namespace {
const std::string kSim = QUILLMOOR_SIM_TOOL;

// The status stays -1 when the program could not be started or was ended by a signal, so it cannot
// be mistaken for a real exit code.
struct OutputFailureRun {
    int exitStatus = -1;
    std::string err;
};

// Runs the simulator with its standard output on `outputPath` (a device that refuses writes).
OutputFailureRun runWithOutputOn(const std::string& outputPath, const std::vector<std::string>& arguments) {
    char errPath[] = "/tmp/quillmoor-sim-err-XXXXXX";
    // mkstemp creates the file and fills in the X's, which gives each run its own name. The
    // descriptor is closed at once because the child opens the file again by path.
    const int errFile = mkstemp(errPath);
    if (errFile >= 0) close(errFile);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens take place in the child, on descriptors 1 and 2, and leave the streams of the
    // test process alone. O_CREAT is absent from both, so the paths must already exist; mkstemp
    // has seen to that for the error file.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath, O_WRONLY | O_TRUNC, 0600);
    // posix_spawn wants char* entries but does not change the strings. The pointers stay valid
    // because kSim and the caller's arguments outlive the call.
    std::vector<char*> argv{const_cast<char*>(kSim.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list has to end with a null pointer; without it the spawn would read past the
    // vector.
    argv.push_back(nullptr);
    OutputFailureRun result;
    pid_t pid = 0;
    if (posix_spawn(&pid, kSim.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // WEXITSTATUS means something only after a normal exit, hence the WIFEXITED test before
        // it.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after waitpid, when the child has ended and its error text is complete.
    std::ifstream in(errPath);
    std::ostringstream text;
    text << in.rdbuf();
    result.err = text.str();
    std::remove(errPath);
    return result;
}

// Reports text that does not parse, but still returns the parsed value so that the calling test
// can continue.
JsonValue parseJson(const std::string& text) {
    const JsonReader::Result parsed = JsonReader::parse(text);
    EXPECT_TRUE(parsed.ok) << text;
    return parsed.value;
}

// A missing or non-numeric field fails here by name and yields -1. The pointer is tested again on
// return because EXPECT does not stop the function.
double numberAt(const JsonValue& object, const char* key) {
    const JsonValue* value = object.find(key);
    EXPECT_NE(value, nullptr) << key;
    EXPECT_TRUE(value && value->isNumber()) << key;
    return value && value->isNumber() ? value->asNumber() : -1;
}

TEST(SimToolTest, JsonSummaryHasTheDocumentedShape) {
    const ToolRun run = ToolRun::run(kSim, {"--mode", "huopin", "--deals", "40", "--seed", "5", "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // With --json, standard output holds exactly one line, so callers can read it line by line.
    ASSERT_EQ(run.outLines().size(), 1u) << run.out;
    const JsonValue summary = parseJson(run.outLines()[0]);
    ASSERT_TRUE(summary.isObject());
    EXPECT_EQ(summary.find("mode")->asString(), "huopin");
    EXPECT_EQ(numberAt(summary, "deals"), 40);
    EXPECT_EQ(numberAt(summary, "seed"), 5);
    const JsonValue* results = summary.find("results");
    ASSERT_TRUE(results && results->isObject());
    // Each deal ends in one of the three results, so the counts must add up to the 40 deals asked
    // for.
    EXPECT_EQ(numberAt(*results, "couple") + numberAt(*results, "single") + numberAt(*results, "standoff"),
              40);
    const JsonValue* amount = summary.find("humanAmount");
    ASSERT_TRUE(amount && amount->isObject());
    // The smallest amount cannot exceed the mean, nor the mean the largest. The figures themselves
    // are left free, since they depend on the play.
    EXPECT_LE(numberAt(*amount, "min"), numberAt(*amount, "mean"));
    EXPECT_LE(numberAt(*amount, "mean"), numberAt(*amount, "max"));
    // For these fields presence and a value of at least 0 are enough; the two error counts are
    // held to exactly 0 below.
    for (const char* key : {"humanTeamWins", "bombsPerDeal", "turnsPerDeal", "illegalPlays", "cardErrors",
                            "elapsedSeconds", "dealsPerSecond"}) {
        EXPECT_GE(numberAt(summary, key), 0) << key;
    }
    EXPECT_EQ(numberAt(summary, "cardErrors"), 0);
    EXPECT_EQ(numberAt(summary, "illegalPlays"), 0);
    const JsonValue* signature = summary.find("signature");
    ASSERT_TRUE(signature && signature->isString());
    EXPECT_EQ(signature->asString().size(), 16u);
}

// Adds --json itself, so callers pass the play options alone. An empty result means that no
// signature was found.
std::string signatureOf(const std::vector<std::string>& arguments) {
    std::vector<std::string> withJson = arguments;
    withJson.push_back("--json");
    const ToolRun run = ToolRun::run(kSim, withJson);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    if (run.outLines().empty()) return "";
    const JsonValue summary = parseJson(run.outLines()[0]);
    const JsonValue* signature = summary.find("signature");
    return signature && signature->isString() ? signature->asString() : "";
}

TEST(SimToolTest, TheSameSeedGivesTheSameSignature) {
    const std::string first = signatureOf({"--mode", "jingbao", "--deals", "30", "--seed", "99"});
    // Without this check two failed runs would both give "" and pass for equal.
    EXPECT_FALSE(first.empty());
    // The same options must repeat the signature, while changing the seed alone or the mode alone
    // must change it.
    EXPECT_EQ(signatureOf({"--mode", "jingbao", "--deals", "30", "--seed", "99"}), first);
    EXPECT_NE(signatureOf({"--mode", "jingbao", "--deals", "30", "--seed", "100"}), first);
    EXPECT_NE(signatureOf({"--mode", "qianbian", "--deals", "30", "--seed", "99"}), first);
    // Without --seed the documented default seed plays.
    EXPECT_EQ(signatureOf({"--deals", "20"}), signatureOf({"--deals", "20", "--seed", "7"}));
    // Naming the default players changes nothing of the play.
    EXPECT_EQ(signatureOf({"--deals", "20", "--players", "classic,classic,classic,classic"}),
              signatureOf({"--deals", "20"}));
}

// On a run without output the default JsonValue is returned, so the following lookups fail as
// expectations and not as an access to a missing line.
JsonValue jsonSummary(const std::vector<std::string>& arguments) {
    std::vector<std::string> withJson = arguments;
    withJson.push_back("--json");
    const ToolRun run = ToolRun::run(kSim, withJson);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.outLines().size(), 1u) << run.out;
    return run.outLines().empty() ? JsonValue() : parseJson(run.outLines()[0]);
}

// An entry that is no string becomes "?", which keeps the seat positions and makes the comparison
// with the expected names fail.
std::vector<std::string> playersOf(const JsonValue& summary) {
    std::vector<std::string> names;
    const JsonValue* players = summary.find("players");
    if (players == nullptr || !players->isArray()) return names;
    for (const JsonValue& name : players->asArray()) names.push_back(name.isString() ? name.asString() : "?");
    return names;
}

// Every run names its players and its teams' figures; the decisions appear when an expert played,
// the pairs with duplicate deals.
TEST(SimToolTest, PlayersTeamsAndDecisionsAppearWhenAskedFor) {
    const JsonValue plain = jsonSummary({"--deals", "4"});
    // The optional parts must be absent altogether, not present with zeros.
    for (const char* key : {"decisions", "duplicate", "pairs"}) EXPECT_EQ(plain.find(key), nullptr) << key;
    EXPECT_EQ(playersOf(plain), (std::vector<std::string>{"classic", "classic", "classic", "classic"}));
    const JsonValue* plainTeams = plain.find("teams");
    ASSERT_TRUE(plainTeams && plainTeams->find("seats02") && plainTeams->find("seats13"));
    // Seats 1 and 3 are the human's team, so their wins and the older "humanTeamWins" figure must
    // agree.
    EXPECT_EQ(numberAt(*plainTeams->find("seats13"), "wins"), numberAt(plain, "humanTeamWins"));

    // Duplicate play runs each deal twice, once from either side: --deals 5 gives 10 deals in 5
    // pairs.
    const JsonValue duplicate = jsonSummary({"--deals", "5", "--duplicate", "--mode", "jingbao"});
    EXPECT_EQ(numberAt(duplicate, "deals"), 10);
    EXPECT_EQ(numberAt(duplicate, "pairs"), 5);
    EXPECT_EQ(playersOf(duplicate), (std::vector<std::string>{"classic", "classic", "classic", "classic"}));
    EXPECT_EQ(duplicate.find("decisions"), nullptr) << "no expert played";
    const JsonValue* teams = duplicate.find("teams");
    ASSERT_TRUE(teams && teams->isObject());
    const JsonValue* seats02 = teams->find("seats02");
    const JsonValue* seats13 = teams->find("seats13");
    ASSERT_TRUE(seats02 && seats13);
    // One team wins each deal, so the wins of both teams add up to all 10 deals.
    EXPECT_EQ(numberAt(*seats02, "wins") + numberAt(*seats13, "wins"), 10);
    EXPECT_EQ(numberAt(*seats13, "wins"), numberAt(duplicate, "humanTeamWins"));
    const JsonValue* humanAmount = duplicate.find("humanAmount");
    const JsonValue* teamAmount = seats13->find("amount");
    ASSERT_TRUE(humanAmount && teamAmount && seats02->find("amount"));
    // Compared exactly, with no tolerance: both fields have to report the same mean.
    EXPECT_EQ(numberAt(*teamAmount, "mean"), numberAt(*humanAmount, "mean"));

    const JsonValue experts = jsonSummary({"--deals", "1", "--players", "expert,classic,expert,classic"});
    EXPECT_EQ(playersOf(experts), (std::vector<std::string>{"expert", "classic", "expert", "classic"}));
    EXPECT_NE(experts.find("teams"), nullptr);
    EXPECT_EQ(experts.find("pairs"), nullptr);
    const JsonValue* decisions = experts.find("decisions");
    // Stops the test when the expert entry is missing, since the next line follows the pointer.
    ASSERT_TRUE(decisions && decisions->find("expert")) << "two expert seats played";
    const JsonValue& times = *decisions->find("expert");
    EXPECT_GT(numberAt(times, "count"), 0);
    // Times vary from machine to machine, so just their order is checked: median, then 99th
    // percentile, then maximum.
    EXPECT_LE(numberAt(times, "medianMs"), numberAt(times, "p99Ms"));
    EXPECT_LE(numberAt(times, "p99Ms"), numberAt(times, "maxMs"));

    // The readable summary says the same.
    const ToolRun text =
        ToolRun::run(kSim, {"--deals", "1", "--duplicate", "--players", "classic,expert,classic,classic"});
    EXPECT_EQ(text.exitStatus, 0) << text.err;
    // With a single pair the text must use the singular "1 pair".
    EXPECT_NE(text.out.find("duplicate deals: 1 pair, each played from both sides"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("players: classic expert classic classic"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("seats 0+2 won"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("expert decisions"), std::string::npos) << text.out;
}

// Every refused play that is counted is printed, the autopilot's marked as its own.
TEST(SimToolTest, ShowIllegalPrintsEveryCountedRefusalSayingWhose) {
    // The four modes run separately, each with a fresh process and its own counts; the mode is
    // printed when a count differs.
    for (const char* mode : {"normal", "huopin", "qianbian", "jingbao"}) {
        const ToolRun run =
            ToolRun::run(kSim, {"--mode", mode, "--deals", "150", "--seed", "3", "--json", "--show-illegal"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const JsonValue summary = parseJson(run.outLines().at(0));
        // JSON goes to standard output and the refusals to the error stream, so --show-illegal
        // leaves the summary readable.
        std::istringstream lines(run.err);
        std::string line;
        long refusals = 0;
        long autopilotRefusals = 0;
        while (std::getline(lines, line)) {
            // rfind with position 0 looks at the start of the line alone, so this is a "starts
            // with" test. Any other text on the error stream fails it.
            EXPECT_EQ(line.rfind("refused: ", 0), 0u) << line;
            ++refusals;
            // An autopilot line has already been counted above, so "illegalPlays" has to include
            // the autopilot's refusals and "autopilotIllegalPlays" is the part of them that is its
            // own.
            if (line.rfind("refused: autopilot seat 3 ", 0) == 0) ++autopilotRefusals;
        }
        EXPECT_EQ(refusals, numberAt(summary, "illegalPlays")) << mode;
        EXPECT_EQ(autopilotRefusals, numberAt(summary, "autopilotIllegalPlays")) << mode;
    }
}

// The runs of this process's children on one processor only, for as long as it lives.
class OneProcessor {
public:
    // Remembers the present processor set and then narrows it. Children started afterwards inherit
    // the narrowed set, which is how the simulator gets confined without an option of its own.
    OneProcessor() {
        CPU_ZERO(&saved);
        pinned = sched_getaffinity(0, sizeof saved, &saved) == 0;
        if (!pinned) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        // Takes the first processor that this process may already use. Processor 0 may lie outside
        // that set, for example in a container, and asking for it could then fail.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &saved)) continue;
            CPU_SET(cpu, &one);
            break;
        }
        // From here on the flag says whether the narrowing worked, not just whether the old set
        // was read.
        pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() {
        // Restores the set only if it was changed; otherwise later tests in this process would
        // stay on one processor.
        if (pinned) sched_setaffinity(0, sizeof saved, &saved);
    }
    // A copy would restore the old set a second time, possibly while the original should still be
    // in force.
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;
    bool isPinned() const { return pinned; }

private:
    cpu_set_t saved;
    bool pinned = false;
};

// Expert seats search on worker threads; what they play must not depend on how many processors
// run them.
TEST(SimToolTest, ExpertsPlayTheSameDealsTheSameWayOnOneProcessorAsOnAll) {
    const std::vector<std::string> arguments = {
        "--deals", "1", "--mode", "huopin", "--seed", "21", "--players", "classic,expert,classic,classic"};
    const std::string everywhere = signatureOf(arguments);
    EXPECT_FALSE(everywhere.empty());
    // A second run on all processors comes first. If play varied between equal runs, it would show
    // here and not be blamed on the pinning below.
    EXPECT_EQ(signatureOf(arguments), everywhere);
    // Must be created after the unpinned runs. It lasts to the end of the test, and the early
    // return of a skip restores the processors too.
    OneProcessor pin;
    if (!pin.isPinned()) GTEST_SKIP() << "cannot pin to one processor here";
    EXPECT_EQ(signatureOf(arguments), everywhere);
}

TEST(SimToolTest, ReadableSummaryByDefault) {
    const ToolRun run = ToolRun::run(kSim, {"--deals", "10"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // No mode and no seed were given, so this also fixes the defaults: the normal room and seed 7.
    EXPECT_NE(run.out.find("10 deals in the normal room, seed 7"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("card errors 0"), std::string::npos) << run.out;
}

TEST(SimToolTest, BadUsageExitsWithTwo) {
    // The number cases cover zero, negative, non-numeric, half-numeric ("5x") and empty values,
    // plus options whose value is missing. A player list needs exactly four known names in lower
    // case; empty entries and a trailing comma are refused.
    const std::vector<std::vector<std::string>> cases = {
        {"--mode", "casino"},
        {"--mode"},
        {"--deals", "0"},
        {"--deals", "-3"},
        {"--deals", "ten"},
        {"--deals", "5x"},
        {"--seed", "-1"},
        {"--seed"},
        {"--frobnicate"},
        {"extra"},
        {"--deals", ""},
        {"--players"},
        {"--players", "classic,expert"},
        {"--players", "classic,expert,classic,expert,classic"},
        {"--players", "classic,,classic,classic"},
        {"--players", "classic,expert,classic,"},
        {"--players", "Classic,classic,classic,classic"},
        {"--players", "classic,expert,classic,master"},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = ToolRun::run(kSim, arguments);
        std::string joined;
        for (const auto& argument : arguments) joined += argument + " ";
        EXPECT_EQ(run.exitStatus, 2) << joined;
        // Nothing may appear on standard output, so a script reading the summary cannot take the
        // usage text for one.
        EXPECT_TRUE(run.out.empty()) << joined;
        EXPECT_NE(run.err.find("usage"), std::string::npos) << joined;
    }
}

TEST(SimToolTest, AnUnknownArgumentIsNamed) {
    for (const std::string& argument :
         {std::string("--frobnicate"), std::string("extra"), std::string(200, 'x')}) {
        const ToolRun run = ToolRun::run(kSim, {"--deals", "1", argument});
        EXPECT_EQ(run.exitStatus, 2);
        // Short arguments are shown whole, as substr stops at their end; of the 200 x's the first
        // 60 must appear.
        const std::string shown = argument.substr(0, 60);
        EXPECT_NE(run.err.find("unknown argument '" + shown), std::string::npos) << run.err;
        // The opening words and 60 characters take 18 + 60 = 78 columns, which leaves 21 for the
        // rest of the first line. A message without a line break fails as well, because npos is
        // far above 100.
        EXPECT_LT(run.err.find('\n'), 100u) << "a long argument is shortened: " << run.err;
    }
}

// A full disk must not pass for a run whose summary was written.
TEST(SimToolTest, AFailingStandardOutputIsAnErrorWithAMessage) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    // Readable summary, JSON and help text all have to notice the failed write. The expected
    // status is 1, which keeps it apart from the 2 of bad usage.
    const std::vector<std::vector<std::string>> cases = {
        {"--deals", "3"},
        {"--deals", "3", "--json"},
        {"--help"},
    };
    for (const auto& arguments : cases) {
        const OutputFailureRun run = runWithOutputOn("/dev/full", arguments);
        EXPECT_EQ(run.exitStatus, 1) << arguments.back();
        EXPECT_NE(run.err.find("quillmoor-sim: cannot write to standard output"), std::string::npos)
            << run.err;
    }
}

TEST(SimToolTest, HelpExitsWithZero) {
    const ToolRun run = ToolRun::run(kSim, {"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("usage: quillmoor-sim"), std::string::npos);
}
}  // namespace
