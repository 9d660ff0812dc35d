/*
 * Runs a program on lines of input for tests, returns its output lines, and picks the error text
 * out of a JSON answer.
 */
#include "ToolAnswers.h"

#include <gtest/gtest.h>

#include <utility>

#include "JsonReader.h"
#include "ToolRun.h"

ToolAnswers::ToolAnswers(std::string program) : program_(std::move(program)) {}

std::vector<std::string> ToolAnswers::answersTo(const std::vector<std::string>& lines) const {
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    const ToolRun run = ToolRun::run(program_, {}, input);
    // A bad exit status marks the test as failed but does not stop it, so the output is still
    // returned.
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.outLines();
}

std::string ToolAnswers::answerTo(const std::string& line) const {
    const auto answers = answersTo({line});
    return answers.size() == 1 ? answers[0] : "<" + std::to_string(answers.size()) + " answers>";
}

std::string ToolAnswers::errorOf(const std::string& answer) {
    const auto parsed = JsonReader::parse(answer);
    // Only an object whose single member is "error" counts; anything else gives an empty string.
    if (!parsed.ok || !parsed.value.isObject() || parsed.value.asObject().size() != 1) return "";
    const JsonValue* error = parsed.value.find("error");
    return error != nullptr && error->isString() ? error->asString() : "";
}
