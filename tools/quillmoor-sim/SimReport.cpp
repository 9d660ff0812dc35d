#include "SimReport.h"

#include <cstdio>

#include "JsonValue.h"
#include "JsonWriter.h"
#include "SimOptions.h"

namespace {
JsonValue number(double value) {
    return JsonValue::makeNumber(value);
}

// Rounded so that the JSON stays short and stable.
double rounded(double value, double scale) {
    return static_cast<double>(static_cast<long long>(value * scale + (value < 0 ? -0.5 : 0.5))) / scale;
}
}  // namespace

std::string SimReport::toJson(const SimSummary& summary) {
    JsonValue root = JsonValue::makeObject();
    root.set("mode", JsonValue::makeString(SimOptions::modeName(summary.mode)));
    root.set("deals", number(static_cast<double>(summary.deals)));
    root.set("seed", number(static_cast<double>(summary.seed)));
    JsonValue results = JsonValue::makeObject();
    results.set("couple", number(static_cast<double>(summary.couple)));
    results.set("single", number(static_cast<double>(summary.single)));
    results.set("standoff", number(static_cast<double>(summary.standoff)));
    root.set("results", std::move(results));
    root.set("unfinished", number(static_cast<double>(summary.unfinished)));
    root.set("humanTeamWins", number(static_cast<double>(summary.humanTeamWins)));
    JsonValue amount = JsonValue::makeObject();
    amount.set("mean", number(rounded(summary.humanAmountMean(), 1000.0)));
    amount.set("min", number(static_cast<double>(summary.humanAmountMin)));
    amount.set("max", number(static_cast<double>(summary.humanAmountMax)));
    root.set("humanAmount", std::move(amount));
    root.set("bombsPerDeal", number(rounded(summary.perDeal(summary.bombs), 1000.0)));
    root.set("turnsPerDeal", number(rounded(summary.perDeal(summary.turns), 1000.0)));
    root.set("illegalPlays", number(static_cast<double>(summary.illegalPlays)));
    root.set("autopilotIllegalPlays", number(static_cast<double>(summary.autopilotIllegalPlays)));
    root.set("cardErrors", number(static_cast<double>(summary.cardErrors)));
    root.set("signature", JsonValue::makeString(summary.signature));
    root.set("elapsedSeconds", number(rounded(summary.elapsedSeconds, 1000000.0)));
    root.set("dealsPerSecond", number(rounded(summary.dealsPerSecond(), 10.0)));
    return JsonWriter::write(root);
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
                  summary.deals, SimOptions::modeName(summary.mode),
                  static_cast<unsigned long long>(summary.seed), summary.couple, summary.single,
                  summary.standoff, summary.unfinished, summary.humanTeamWins, summary.humanAmountMean(),
                  summary.humanAmountMin, summary.humanAmountMax, summary.perDeal(summary.bombs),
                  summary.perDeal(summary.turns), summary.illegalPlays, summary.autopilotIllegalPlays,
                  summary.cardErrors, summary.signature.c_str(), summary.elapsedSeconds,
                  summary.dealsPerSecond());
    std::string out = text;
    if (!summary.firstCardProblem.empty()) out += "  first card problem: " + summary.firstCardProblem + "\n";
    return out;
}
