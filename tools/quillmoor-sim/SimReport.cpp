/*
 * Formats a finished SimSummary as one JSON object or as readable text, taking the means and rates
 * from the summary's own methods. The JSON is assembled member by member, with a local helper
 * placing the commas; the text is formatted in a fixed buffer, copied to a string and extended
 * with optional lines. The two differ in content: the JSON always holds the players and teams,
 * while the text shows them only when reportTeams is set, and only the text shows the first card
 * problem.
 */
#include "SimReport.h"

#include <cstdio>

#include "JsonWriter.h"
#include "rules/PlayModeNames.h"

namespace {
// Numbers are written with a fixed number of decimals, so the summary stays short and stable.
std::string fixed(double value, int decimals) {
    char text[64];
    // The precision comes from the argument, so 2.5 with three decimals gives "2.500". The decimal
    // separator follows the C locale, and the JSON needs it to be a dot.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string whole(long long value) {
    return std::to_string(value);
}

std::string playersJson(const SimSummary& summary) {
    std::string out = "[";
    // A player's position in the array is the seat number, so the order has to stay seat 0 first.
    for (std::size_t seat = 0; seat < summary.players.size(); ++seat) {
        if (seat > 0) out += ", ";
        out += JsonWriter::quote(playerLevelName(summary.players[seat]));
    }
    return out + "]";
}

// Team 0 is seats 0 and 2, team 1 is seats 1 and 3; the index must match the member names used in
// toJson.
std::string teamJson(const SimSummary& summary, int team) {
    return "{\"wins\": " + whole(summary.teams[static_cast<std::size_t>(team)].wins) +
           ", \"amount\": {\"mean\": " + fixed(summary.teamAmountMean(team), 3) + "}}";
}

std::string decisionsJson(const DecisionTimes& times) {
    return "{\"expert\": {\"count\": " + whole(times.count) + ", \"medianMs\": " + fixed(times.medianMs, 3) +
           ", \"p99Ms\": " + fixed(times.p99Ms, 3) + ", \"maxMs\": " + fixed(times.maxMs, 3) + "}}";
}
}  // namespace

std::string SimReport::toJson(const SimSummary& summary) {
    std::string out = "{";
    // Values are appended as they are, so each must already be valid JSON: strings have to go
    // through JsonWriter::quote first, while numbers and nested objects are passed directly.
    auto member = [&out](const char* key, const std::string& value) {
        // The first member finds only the opening brace and gets no comma; each later one finds
        // text before it and is preceded by ", ".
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
    // These two members are left out of a run of single deals, so a reader has to take a missing
    // "duplicate" as false.
    if (summary.duplicate) {
        member("duplicate", "true");
        member("pairs", whole(summary.pairs));
    }
    // Always in the object, so a reader finds the seats' players and the teams' figures in every run.
    member("players", playersJson(summary));
    member("teams", "{\"seats02\": " + teamJson(summary, 0) + ", \"seats13\": " + teamJson(summary, 1) + "}");
    // Present only when the summary says an expert played, so there are no timings to read in an
    // all-classic run.
    if (summary.hasExpert) member("decisions", decisionsJson(summary.expertDecisions));
    out += "}";
    return out;
}

std::string SimReport::toText(const SimSummary& summary) {
    char text[1024];
    // Arguments must match the format in order and in width: counts are long, the smallest and
    // largest amounts long long, and the seed is cast to fit %llu.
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
    // Copied out here because the same buffer is reused for the team and decision lines below.
    std::string out = text;
    if (!summary.firstCardProblem.empty()) out += "  first card problem: " + summary.firstCardProblem + "\n";
    if (summary.duplicate)
        out += "  duplicate deals: " + whole(summary.pairs) + (summary.pairs == 1 ? " pair" : " pairs") +
               ", each played from both sides\n";
    // The levels are listed from seat 0 to seat 3, so seats 0+2 on the next line are the first and
    // third names.
    if (summary.reportTeams) {
        out += "  players:";
        for (PlayerLevel level : summary.players) out += std::string(" ") + playerLevelName(level);
        out += "\n";
        std::snprintf(text, sizeof text,
                      "  seats 0+2 won %ld, amount mean %.3f; seats 1+3 won %ld, amount mean %.3f\n",
                      summary.teams[0].wins, summary.teamAmountMean(0), summary.teams[1].wins,
                      summary.teamAmountMean(1));
        out += text;
    }
    if (summary.hasExpert) {
        const DecisionTimes& times = summary.expertDecisions;
        std::snprintf(text, sizeof text, "  expert decisions %ld: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                      times.count, times.medianMs, times.p99Ms, times.maxMs);
        out += text;
    }
    return out;
}
