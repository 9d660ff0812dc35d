// quillmoor-sim: plays whole deals without a screen and prints what they add up to.

#include <cstdio>
#include <string>

#include "DealSimulator.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "players/PlayerDiagnostics.h"

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!SimOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "quillmoor-sim: %s\n%s", error.c_str(), SimOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(SimOptions::usage(), stdout);
        return 0;
    }
    // The players' diagnostic lines would mix with the summary on standard output.
    PlayerDiagnostics::setSink({});
    DealSimulator simulator(options.mode);
    simulator.getTable().setShowIllegal(options.showIllegal);
    const SimSummary summary = simulator.run(options.deals, options.seed);
    const std::string report = options.json ? SimReport::toJson(summary) + "\n" : SimReport::toText(summary);
    std::fputs(report.c_str(), stdout);
    return summary.isClean() ? 0 : 1;
}
