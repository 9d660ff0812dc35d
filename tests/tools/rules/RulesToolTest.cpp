/*
 * Tests the rules tool from outside, by sending it query lines and comparing the text it prints.
 * Three kinds of answer are kept apart: an accepted play with its type and ordered cards, a plain
 * ok false for a play the rules refuse, and an error object for a line that is no valid query.
 * Most tests go through the shared kRulesTool. Those that need exact input bytes, arguments or the
 * exit status use ToolRun directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonReader.h"
#include "ToolAnswers.h"
#include "ToolRun.h"

namespace {

// Must stay above kRulesTool, which is built from it: objects at this level are initialized in the
// order they are written.
const std::string kToolPath = QUILLMOOR_RULES_TOOL;
// Every query in these tests goes to the real tool, one run per call.
const ToolAnswers kRulesTool(kToolPath);

TEST(RulesToolTest, AnswersTheDocumentedExamples) {
    // BJ stands in for the missing 4, giving the pairs 3, 4 and 5. The answer shows this as BJ=4
    // and puts the card among the fours.
    EXPECT_EQ(kRulesTool.answerTo(R"({"mode": "huopin", "cards": ["3","3","4","BJ","5","5"]})"),
              R"({"ok": true, "type": "DoubleStraight", "typeValue": 3, "first": 3, "last": 5, "count": 6, )"
              R"("cards": ["3", "3", "4", "BJ=4", "5", "5"]})");
    // With last given, the play also has to beat it: a pair of nines over a pair of eights.
    EXPECT_EQ(kRulesTool.answerTo(R"({"mode": "normal", "cards": ["9","9"], "last": ["8","8"]})"),
              R"({"ok": true, "type": "DoublePair", "typeValue": 2, "first": 9, "last": 9, "count": 2, )"
              R"("cards": ["9", "9"]})");
}

TEST(RulesToolTest, AcceptedPlaysInEveryRoom) {
    struct Row {
        const char* query;
        const char* answer;
    };
    // The answers are compared as whole strings, so order and spacing count. In the first row the
    // three sevens move ahead of the pair, and count is 3 although five cards are played. In the
    // second, bj fills the missing fourth 4. In the fourth, the run goes from Q at 12 through A at
    // 14 and 2 at 15 to BJ at 16, where BJ keeps its plain name. The last row has a bomb beating a
    // straight of another type. Card tokens are accepted in either letter case.
    const Row rows[] = {
        {R"({"mode": "JingBao", "cards": ["3","3","7","7","7"]})",
         R"({"ok": true, "type": "ThreePairAttachPair", "typeValue": 6, "first": 7, "last": 7, "count": 3, )"
         R"("cards": ["7", "7", "7", "3", "3"]})"},
        {R"({"mode": "qianbian", "cards": ["3","3","3","3","4","4","4","5","5","5","5","bj"]})",
         R"({"ok": true, "type": "BombStraight", "typeValue": 11, "first": 3, "last": 5, "count": 12, )"
         R"("cards": ["3", "3", "3", "3", "4", "4", "4", "BJ=4", "5", "5", "5", "5"]})"},
        {R"({"mode": "normal", "cards": ["sj","SJ","bj","BJ"]})",
         R"({"ok": true, "type": "King4", "typeValue": 16, "first": 65534, "last": 65535, "count": 4, )"
         R"("cards": ["SJ", "SJ", "BJ", "BJ"]})"},
        {R"({"mode": "huopin", "cards": ["q","k","a","2","BJ"]})",
         R"({"ok": true, "type": "SingleStraight", "typeValue": 1, "first": 12, "last": 16, "count": 5, )"
         R"("cards": ["Q", "K", "A", "2", "BJ"]})"},
        {R"({"mode": "normal", "cards": ["10"], "last": ["9"]})",
         R"({"ok": true, "type": "Single", "typeValue": 0, "first": 10, "last": 10, "count": 1, "cards": ["10"]})"},
        {R"({"mode": "normal", "cards": ["3","3","3","3"], "last": ["5","6","7","8","9"]})",
         R"({"ok": true, "type": "Bomb", "typeValue": 10, "first": 3, "last": 3, "count": 4, )"
         R"("cards": ["3", "3", "3", "3"]})"},
    };
    for (const Row& row : rows) EXPECT_EQ(kRulesTool.answerTo(row.query), row.answer) << row.query;
}

// These are well-formed queries whose play is not allowed, so the answer has no error text. An
// equal pair does not beat the pair before it, and four eights lose to five threes because the
// larger bomb wins over the higher rank.
TEST(RulesToolTest, RefusedSelections) {
    for (
        const char* query : {
            R"({"mode": "normal", "cards": []})",
            R"({"mode": "normal", "cards": ["SJ","BJ"]})",
            R"({"mode": "huopin", "cards": ["3","4","5","6","SJ"]})",
            R"({"mode": "normal", "cards": ["8","8"], "last": ["8","8"]})",
            R"({"mode": "normal", "cards": ["8","8","8","8"], "last": ["3","3","3","3","3"]})",
            R"({"mode": "qianbian", "cards": ["3","3","3","3","4","4","4","4","5","5","5","5"], "last": ["9","9","9","9"]})",
        }) {
        EXPECT_EQ(kRulesTool.answerTo(query), R"({"ok": false})") << query;
    }
}

TEST(RulesToolTest, QueriesThatAreNotQueriesGetErrors) {
    struct Row {
        std::string line;
        const char* messagePart;
    };
    // Each row gives a line and a part of the message it must cause. An empty last is an error,
    // while leaving last out means a lead. Copies are counted over cards and last together: five
    // fives are allowed alone, but with four more in last they make nine and are refused. A
    // misspelt field such as lats is reported instead of being ignored.
    const std::vector<Row> rows = {
        {"garbage", "not JSON"},
        {R"({"mode": "normal", "cards": ["3"])", "not JSON"},
        {R"({"mode": "normal", "cards": ["3"]} trailing)", "not JSON"},
        {R"([1, 2, 3])", "JSON object"},
        {R"("just a string")", "JSON object"},
        {R"({"mode": "casino", "cards": ["3"]})", "unknown mode"},
        {R"({"mode": 1, "cards": ["3"]})", "mode must be a string"},
        {R"({"cards": ["3"]})", "missing field \"mode\""},
        {R"({"mode": "normal"})", "missing field \"cards\""},
        {R"({"mode": "normal", "cards": ["11"]})", "unknown card token \"11\""},
        {R"({"mode": "normal", "cards": ["1"]})", "unknown card token"},
        {R"({"mode": "normal", "cards": "3"})", "cards must be a list"},
        {R"({"mode": "normal", "cards": [3]})", "cards must be a list"},
        {R"({"mode": "normal", "cards": [null]})", "cards must be a list"},
        {R"({"mode": "normal", "cards": ["3"], "last": 5})", "last must be a list"},
        {R"({"mode": "normal", "cards": ["3"], "lats": ["4"]})", "unknown field \"lats\""},
        {R"({"mode": "normal", "mode": "huopin", "cards": ["3"]})", "duplicate"},
        {R"({"mode": "normal", "cards": ["BJ","BJ","BJ"]})", "more copies of \"BJ\""},
        {R"({"mode": "normal", "cards": ["5","5","5","5","5"], "last": ["5","5","5","5"]})",
         "more copies of \"5\""},
        {R"({"mode": "normal", "cards": ["9"], "last": ["3","5"]})", "last is not a valid lead"},
        {R"({"mode": "normal", "cards": ["9"], "last": []})", "last is not a valid lead"},
        {R"({"decide": {"mode": "huopin", "seat": 0, "hands": []}})", "hands must be a list of four hands"},
        {R"({"analyze": {}, "mode": "normal"})", "analyze"},
        {"", "empty line"},
        {"   ", "empty line"},
    };
    for (const Row& row : rows) {
        // errorOf gives "" for an answer that is not an error, and no messagePart is found in
        // that, so a wrongly accepted line fails here too.
        const std::string message = ToolAnswers::errorOf(kRulesTool.answerTo(row.line));
        EXPECT_NE(message.find(row.messagePart), std::string::npos) << row.line << " -> " << message;
    }
}

TEST(RulesToolTest, HostileInputNeverCrashesAndAlwaysAnswersJson) {
    // No entry may hold a newline, because each one has to count as a single query. The entry with
    // a zero byte passes a length, since a string built from the bare pointer would stop at that
    // byte.
    std::vector<std::string> lines = {
        std::string(100000, '['),
        std::string(5000, '{'),
        "{\"mode\": \"normal\", \"cards\": [" + std::string(200000, ' ') + "\"x\"]}",
        std::string("\xff\xfe\x80garbage\xc0\xaf"),
        "{\"mode\": \"normal\", \"cards\": [\"\xc3\x28\"]}",
        "{\"mode\": \"normal\", \"cards\": [\"\\ud800\"]}",
        "{\"mode\": \"nor\\u0000mal\", \"cards\": []}",
        "{\"mode\": \"normal\", \"cards\": [\"" + std::string(5000, 'x') + "\"]}",
        "{\"mode\": \"normal\", \"cards\": [\"\xe2\x82\xac\xe2\x82\xac\"]}",
        std::string("{\"mode\": \"normal\",\0 \"cards\": []}", 30),
        "{\"mode\": \"normal\", \"cards\": [1e999999]}",
        "-",
        "tru",
        "{\"mode\": \"normal\", \"cards\": [\"3\"], \"last\": {\"a\": [[[[[]]]]]}}",
    };
    // Well-formed JSON of about 120 KB that lists 30001 cards. It must get an error like the
    // others.
    std::string hugeArray = "{\"mode\": \"normal\", \"cards\": [";
    for (int i = 0; i < 30000; ++i) hugeArray += "\"3\",";
    hugeArray += "\"3\"]}";
    lines.push_back(hugeArray);

    const auto answers = kRulesTool.answersTo(lines);
    // One missing or extra answer would shift the rest against their lines, so the loop runs only
    // when the counts match.
    ASSERT_EQ(answers.size(), lines.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        // Parsed separately first, so that a broken answer is reported as such and not as a
        // missing error.
        const auto parsed = JsonReader::parse(answers[i]);
        ASSERT_TRUE(parsed.ok) << "answer " << i << " is not JSON: " << answers[i];
        EXPECT_FALSE(ToolAnswers::errorOf(answers[i]).empty()) << "line " << i << " -> " << answers[i];
    }
}

TEST(RulesToolTest, OverlongLineIsSkippedAndTheNextOneAnswered) {
    // The tool must drop the long line up to its newline. If it treated the remainder as new
    // lines, there would be more than two answers.
    const std::string longLine(1100000, 'a');
    const auto answers = kRulesTool.answersTo({longLine, R"({"mode": "normal", "cards": ["5"]})"});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(ToolAnswers::errorOf(answers[0]).find("longer"), std::string::npos);
    EXPECT_NE(answers[1].find("\"ok\": true"), std::string::npos);
}

TEST(RulesToolTest, OneAnswerPerLineInOrderAcrossLineEndings) {
    // The three lines end in \r\n, in \n and in nothing. The \r must not spoil the first query,
    // the bad line must not stop the run, and the last line counts without a newline.
    const ToolRun run = ToolRun::run(kToolPath, {},
                                     "{\"mode\": \"normal\", \"cards\": [\"3\"]}\r\n"
                                     "oops\n"
                                     "{\"mode\": \"normal\", \"cards\": [\"4\", \"4\"]}");
    EXPECT_EQ(run.exitStatus, 0);
    const auto answers = run.outLines();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_NE(answers[0].find("\"Single\""), std::string::npos);
    EXPECT_FALSE(ToolAnswers::errorOf(answers[1]).empty());
    EXPECT_NE(answers[2].find("\"DoublePair\""), std::string::npos);
}

// No input means no lines and so no answers, unlike an empty line, which gets an error answer.
TEST(RulesToolTest, EmptyInputEndsAtOnce) {
    const ToolRun run = ToolRun::run(kToolPath, {}, "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.out.empty());
}

TEST(RulesToolTest, AnswersAreFlushedOneByOne) {
    std::string answer;
    // 20000 allows twenty seconds for each wait. It runs out only if the tool stays silent while
    // its input is open.
    ASSERT_TRUE(
        ToolRun::answerWhileInputOpen(kToolPath, R"({"mode": "normal", "cards": ["7"]})", answer, 20000));
    EXPECT_NE(answer.find("\"Single\""), std::string::npos) << answer;
}

TEST(RulesToolTest, CommandLineUsage) {
    const ToolRun help = ToolRun::run(kToolPath, {"--help"}, "");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("usage: quillmoor-rules"), std::string::npos);
    // The first entry spells out its type because the type of the braced list is deduced from it.
    // --help is accepted only on its own.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--mode"}, {"normal"}, {"--help", "extra"}, {"-x"}}) {
        const ToolRun bad =
            ToolRun::run(kToolPath, arguments, "{\"mode\": \"normal\", \"cards\": [\"3\"]}\n");
        EXPECT_EQ(bad.exitStatus, 2) << arguments[0];
        // A good query is waiting on the input, yet no answer may appear: the arguments are
        // checked before any line is read.
        EXPECT_TRUE(bad.out.empty());
        EXPECT_NE(bad.err.find("usage"), std::string::npos);
    }
}

}  // namespace
