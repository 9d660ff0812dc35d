/*
 * Feeds JSON queries to the rules tool and checks what comes back. An "analyze" query asks how a
 * hand splits into groups, a "decide" query asks what one seat plays given all four hands and,
 * optionally, the last play. Accepted queries are compared as whole strings, so key order, spacing
 * and card order count as much as the values; refused ones are matched by a fragment of their
 * error message. The shared tool object is const and each test builds its own queries, so the
 * tests can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonReader.h"
#include "ToolAnswers.h"

namespace {
// Every query in these tests goes to the real tool, one run per call.
const ToolAnswers kRulesTool(QUILLMOOR_RULES_TOOL);

// The five neighbouring pairs 3 to 7 form one double straight and 9 and BJ stay loose, so "shots"
// is 1 group + 2 loose cards = 3. Groups that were not found still appear as empty arrays, and the
// answer must keep them.
TEST(AnalyzeQueryTest, AnswersTheDocumentedExample) {
    EXPECT_EQ(
        kRulesTool.answerTo(
            R"({"analyze": {"mode": "normal", "hand": ["3","3","4","4","5","5","6","6","7","7","9","BJ"]}})"),
        R"({"ok": true, "shots": 3, "analysis": {"king4": [], "king3": [], "bombs": [], "bombStraights": [], )"
        R"("threePairs": [], "threeStraights": [], "singleStraights": [], "doublePairs": [], )"
        R"("doubleStraights": [["3", "3", "4", "4", "5", "5", "6", "6", "7", "7"]], "rest": ["9", "BJ"]}})");
}

// The hands are given out of order and partly in lower case, while the answers come back sorted
// and in upper case.
TEST(AnalyzeQueryTest, SortsTheHandAndShowsWildJokers) {
    // BJ fills the gap between 5 and 7 and is written "BJ=6", the card it stands for. The straight
    // stops at five cards, so the 8 is left in "rest" and the count is 1 + 1 = 2 shots.
    EXPECT_EQ(
        kRulesTool.answerTo(R"({"analyze": {"mode": "huopin", "hand": ["8","BJ","3","4","5","7"]}})"),
        R"({"ok": true, "shots": 2, "analysis": {"king4": [], "king3": [], "bombs": [], "bombStraights": [], )"
        R"("threePairs": [], "threeStraights": [], "singleStraights": [["3", "4", "5", "BJ=6", "7"]], )"
        R"("doublePairs": [], "doubleStraights": [], "rest": ["8"]}})");
    // All four jokers together go to "king4" instead of standing in for other cards. With the
    // loose 9 that makes 2 shots.
    EXPECT_EQ(
        kRulesTool.answerTo(R"({"analyze": {"mode": "qianbian", "hand": ["sj","bj","SJ","BJ","9"]}})"),
        R"({"ok": true, "shots": 2, "analysis": {"king4": ["SJ", "SJ", "BJ", "BJ"], "king3": [], "bombs": [], )"
        R"("bombStraights": [], "threePairs": [], "threeStraights": [], "singleStraights": [], )"
        R"("doublePairs": [], "doubleStraights": [], "rest": ["9"]}})");
}

TEST(DecideQueryTest, AnswersTheDocumentedExample) {
    // Seat 3 is an opponent of seat 0, whose partner is seat 2. The best single here is the 9,
    // below the Q, and a pass carries no "type" or "cards" fields at all.
    EXPECT_EQ(
        kRulesTool.answerTo(
            R"({"decide": {"mode": "huopin", "seat": 0, "hands": [["3","4","5","6","7","9"], ["K","K"], )"
            R"(["8"], ["2","2","A"]], "last": {"seat": 3, "cards": ["Q"]}, "continuShot": 0}})"),
        R"({"ok": true, "pass": true})");
}

// Each row is a whole query with its whole answer. A query without "last" is a lead; with "last"
// the seat must beat that play or pass.
TEST(DecideQueryTest, LeadsAndFollowsLikeTheComputerSeat) {
    struct Row {
        const char* query;
        const char* answer;
    };
    // In the answers "first" and "last" are rank numbers: 3 to 7 keep their face value, while a 2
    // is 15 because it ranks above the ace. The straight from 3 to 7 therefore has first 3, last 7
    // and count 5.
    const Row rows[] = {
        // A lead: many plays left, the lowest card opens a straight.
        {R"({"decide": {"mode": "normal", "seat": 1, "hands": [["3","9"], ["3","4","5","6","7","J","K","K"], )"
         R"(["8","9"], ["2","2","A"]]}})",
         R"({"ok": true, "pass": false, "type": "SingleStraight", "typeValue": 1, "first": 3, "last": 7, )"
         R"("count": 5, "cards": ["3", "4", "5", "6", "7"]})"},
        // The partner's king is let through.
        {R"({"decide": {"mode": "normal", "seat": 0, "hands": [["3","5","8","A","2"], ["9","9","J","J","K","K"], )"
         R"(["3","3","4","4","6","6","9","10","Q"], ["5"]], "last": {"seat": 2, "cards": ["K"]}}})",
         R"({"ok": true, "pass": true})"},
        // An opponent's single: the pair of 2s is broken first.
        {R"({"decide": {"mode": "normal", "seat": 0, "hands": [["3","6","6","2","2"], ["9","9","J","J","K","K"], )"
         R"(["3","3","4","4","6","9","10","Q"], ["5","8"]], "last": {"seat": 1, "cards": ["7"]}}})",
         R"({"ok": true, "pass": false, "type": "Single", "typeValue": 0, "first": 15, "last": 15, "count": 1, )"
         R"("cards": ["2"]})"},
    };
    // The query is printed on a mismatch, since the rows have no names of their own.
    for (const Row& row : rows) EXPECT_EQ(kRulesTool.answerTo(row.query), row.answer) << row.query;
}

TEST(DecideQueryTest, ContinuShotOfTheLastShooterCanDrawABomb) {
    // Left open after "last" on purpose: each check appends its own "continuShot" value and the
    // two closing braces. Everything else stays equal, so a different answer can come from that
    // one number alone.
    const std::string query =
        R"({"decide": {"mode": "normal", "seat": 0, "hands": [["3","6","6","6","6","9","9","9","9","J"], )"
        R"(["3","5","7","9","J","K","2"], ["4","8"], ["5","8"]], "last": {"seat": 1, "cards": ["Q"]}, )";
    // No single in the hand beats the Q, and with a count of 0 the two bombs are held back.
    EXPECT_EQ(kRulesTool.answerTo(query + R"("continuShot": 0}})"), R"({"ok": true, "pass": true})");
    // With a count of 2 the same hand does spend a bomb, and it takes the 6s, the lower of its two
    // fours of a kind.
    EXPECT_EQ(
        kRulesTool.answerTo(query + R"("continuShot": 2}})"),
        R"({"ok": true, "pass": false, "type": "Bomb", "typeValue": 10, "first": 6, "last": 6, "count": 4, )"
        R"("cards": ["6", "6", "6", "6"]})");
}

TEST(DecideQueryTest, RefusesWhatIsNoQuery) {
    // Four valid one-card hands, shared by the rows whose error lies elsewhere, so that the hands
    // cannot be the reason for the refusal.
    const std::string hands = R"("hands": [["3"], ["4"], ["5"], ["6"]])";
    // The line is a std::string because many rows are put together from pieces; the expected part
    // is a fragment, so the rest of the message may be reworded freely.
    struct Row {
        std::string line;
        const char* messagePart;
    };
    // The limit on copies counts all cards of the query together. Five 3s in one hand and four in
    // another make 9, one more than the 8 in two decks; eight 3s in "last" plus the one in seat
    // 0's hand make 9 as well. An empty "cards" list is refused as a lead, while a missing one is
    // refused as a missing field.
    const Row rows[] = {
        {R"({"decide": {"mode": "normal", "seat": 3, )" + hands + "}}", "seat must be 0, 1 or 2"},
        {R"({"decide": {"mode": "normal", "seat": 1.5, )" + hands + "}}", "seat must be 0, 1 or 2"},
        {R"({"decide": {"mode": "normal", )" + hands + "}}", "missing field \"seat\""},
        {R"({"decide": {"mode": "casino", "seat": 0, )" + hands + "}}", "unknown mode"},
        {R"({"decide": {"mode": "casino", "seat": 0, )" + hands + "}}", "unknown mode \"casino\""},
        {R"({"decide": {"seat": 0, )" + hands + "}}", "missing field \"mode\""},
        {R"({"decide": {"mode": "normal", "seat": 0, "hands": [["3"], ["4"], ["5"]]}})", "four hands"},
        {R"({"decide": {"mode": "normal", "seat": 0, "hands": [["3"], [], ["5"], ["6"]]}})", "1 to 27 cards"},
        {R"({"decide": {"mode": "normal", "seat": 0, "hands": [["3","3","3","3","3"], ["3","3","3","3"], ["5"], ["6"]]}})",
         "more copies of \"3\""},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands +
             R"(, "last": {"seat": 0, "cards": ["9"]}}})",
         "last.seat must differ from seat"},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands +
             R"(, "last": {"seat": 1, "cards": ["9", "J"]}}})",
         "last is not a valid lead"},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands + R"(, "last": {"seat": 1, "cards": []}}})",
         "last is not a valid lead"},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands +
             R"(, "last": {"seat": 1, "cards": ["3","3","3","3","3","3","3","3"]}}})",
         "more copies of \"3\""},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands + R"(, "last": {"seat": 1}}})",
         "missing field"},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands + R"(, "continuShot": -1}})", "continuShot"},
        {R"({"decide": {"mode": "normal", "seat": 0, )" + hands + R"(, "sead": 1}})",
         "unknown field \"sead\""},
        {R"({"decide": []})", "decide must be an object"},
        {R"({"analyze": {"mode": "normal", "hand": []}})", "1 to 27 cards"},
        {R"({"analyze": {"mode": "normal", "hand": ["3","11"]}})", "unknown card token"},
        {R"({"analyze": {"mode": "normal"}})", "missing field \"hand\""},
        {R"({"analyze": {"mode": "normal", "hand": ["3"], "x": 1}})", "unknown field \"x\""},
        {R"({"analyze": "normal"})", "analyze must be an object"},
    };
    for (const Row& row : rows) {
        // A tool that accepted the line would have no matching error text here, so wrongly
        // answered queries fail this test too.
        const std::string message = ToolAnswers::errorOf(kRulesTool.answerTo(row.line));
        EXPECT_NE(message.find(row.messagePart), std::string::npos) << row.line << " -> " << message;
    }
}

TEST(DecideQueryTest, DiagnosticLinesNeverReachTheAnswers) {
    // Four jokers print a diagnostic line inside the analysis; the output stays one JSON line each.
    const auto answers =
        kRulesTool.answersTo({R"({"analyze": {"mode": "normal", "hand": ["SJ","SJ","BJ","BJ"]}})",
                              R"({"decide": {"mode": "normal", "seat": 0, "hands": [["SJ","SJ","BJ","BJ"], )"
                              R"(["3"], ["4"], ["5"]]}})"});
    // The count catches an extra line taken for an answer, the parse below catches a line that
    // took an answer's place or got mixed into one.
    ASSERT_EQ(answers.size(), 2u);
    for (const std::string& answer : answers) EXPECT_TRUE(JsonReader::parse(answer).ok) << answer;
}
}  // namespace
