#pragma once

#include <string>
#include <vector>

#include "JsonValue.h"
#include "rules/DDZCardMgr.h"

// A fresh set of the shoe's 108 cards for one query: every card with its initial replace score.
// Hands out cards by rank token and refuses more copies than the shoe holds.
class QueryCards {
public:
    QueryCards();

    // Takes one card per token of a JSON list of rank tokens. False with `error` set when the
    // value is no list of strings, a token is unknown, or a rank runs out.
    bool take(const JsonValue& tokens, const char* field, std::vector<DDZCard*>& cards, std::string& error);

private:
    DDZCard* takeScore(int score);

    DDZCardMgr cards;
    std::vector<bool> used;
};
