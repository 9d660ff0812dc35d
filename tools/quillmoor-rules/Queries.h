#pragma once

#include <string>

#include "JsonValue.h"

// One function per kind of query; each answers with the JSON object to write back.

// {"mode": ..., "cards": [...], "last": [...]}: a selection checked as a lead or an answer.
JsonValue answerSelectionQuery(const JsonValue& query);
// {"analyze": {...}}: the computer seat's analysis of a hand.
JsonValue answerAnalyzeQuery(const JsonValue& body);
// {"decide": {...}}: a computer seat's lead or answer.
JsonValue answerDecideQuery(const JsonValue& body);

// {"error": message}
JsonValue makeErrorAnswer(const std::string& message);
