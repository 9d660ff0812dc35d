#include "SimReport.h"

#include <cstdio>

#include "JsonWriter.h"
#include "rules/PlayModeNames.h"

namespace {
// Numbers are written with a fixed number of decimals, so the summary stays short and stable.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string whole(long long value) {
    return std::to_string(value);
}
}  // namespace

std::string SimReport::toJson(const SimSummary& summary) {
    std::string out = "{";
    auto member = [&out](const char* key, const std::string& value) {
        if (out.size() > 1 && out.back() != '{') out += ", ";
        out += JsonWriter::quote(key) + ": " + value;
    };
    member("mode", JsonWriter::quote(playModeName(summary.mode)));
    member("deals", whole(summary.deals));
    member("seed", std::to_string(summary.seed));
    member("results", "{\"couple\": " + whole(summary.couple) + ", \"single\": " + whole(summary.single) +
                          ", \"standoff\": " + whole(summary.standoff) + "}");
    member("unfinished", whole(summary.unfinished));
    member("humanTeamWins", whole(summary.humanTeamWins));
    member("humanAmount", "{\"mean\": " + fixed(summary.humanAmountMean(), 3) +
                              ", \"min\": " + whole(summary.humanAmountMin) +
                              ", \"max\": " + whole(summary.humanAmountMax) + "}");
    member("bombsPerDeal", fixed(summary.perDeal(summary.bombs), 3));
    member("turnsPerDeal", fixed(summary.perDeal(summary.turns), 3));
    member("illegalPlays", whole(summary.illegalPlays));
    member("autopilotIllegalPlays", whole(summary.autopilotIllegalPlays));
    member("cardErrors", whole(summary.cardErrors));
    member("signature", JsonWriter::quote(summary.signature));
    member("elapsedSeconds", fixed(summary.elapsedSeconds, 6));
    member("dealsPerSecond", fixed(summary.dealsPerSecond(), 1));
    out += "}";
    return out;
}

std::string SimReport::toText(const SimSummary& summary) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "quillmoor-sim: %ld deals in the %s room, seed %llu\n"
                  "  results: couple %ld, single %ld, standoff %ld, unfinished %ld\n"
                  "  human team won %ld; human amount mean %.3f, min %lld, max %lld\n"
                  "  bombs per deal %.3f, turns per deal %.3f\n"
                  "  illegal plays %ld (autopilot %ld), card errors %ld\n"
                  "  signature %s\n"
                  "  %.3f s, %.1f deals per second\n",
                  summary.deals, playModeName(summary.mode), static_cast<unsigned long long>(summary.seed),
                  summary.couple, summary.single, summary.standoff, summary.unfinished, summary.humanTeamWins,
                  summary.humanAmountMean(), summary.humanAmountMin, summary.humanAmountMax,
                  summary.perDeal(summary.bombs), summary.perDeal(summary.turns), summary.illegalPlays,
                  summary.autopilotIllegalPlays, summary.cardErrors, summary.signature.c_str(),
                  summary.elapsedSeconds, summary.dealsPerSecond());
    std::string out = text;
    if (!summary.firstCardProblem.empty()) out += "  first card problem: " + summary.firstCardProblem + "\n";
    return out;
}
