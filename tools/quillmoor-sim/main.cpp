// quillmoor-sim: plays whole deals without a screen and prints what they add up to.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "DealSimulator.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "players/PlayerDiagnostics.h"

namespace {
constexpr int kFailureExitStatus = 1;

// A summary that never reached its reader (a full disk, a closed file) is a failed run, not a
// silent success: the write and the flush are both checked.
bool writeToStandardOutput(const std::string& text) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (written && flushed && !std::ferror(stdout)) return true;
    const int cause = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "quillmoor-sim: cannot write to standard output: %s\n", std::strerror(cause));
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!SimOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "quillmoor-sim: %s\n%s", error.c_str(), SimOptions::usage());
        return 2;
    }
    if (options.help) return writeToStandardOutput(SimOptions::usage()) ? 0 : kFailureExitStatus;
    // The players' diagnostic lines would mix with the summary on standard output.
    PlayerDiagnostics::setSink({});
    DealSimulator simulator(options.mode);
    simulator.getTable().setShowIllegal(options.showIllegal);
    if (options.playersGiven) simulator.setPlayers(options.players);
    simulator.setDuplicate(options.duplicate);
    SimSummary summary = simulator.run(options.deals, options.seed);
    summary.reportTeams = options.playersGiven || options.duplicate;
    const std::string report = options.json ? SimReport::toJson(summary) + "\n" : SimReport::toText(summary);
    if (!writeToStandardOutput(report)) return kFailureExitStatus;
    return summary.isClean() ? 0 : kFailureExitStatus;
}
