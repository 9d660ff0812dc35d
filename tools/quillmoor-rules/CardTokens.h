#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/DDZCard.h"

// The rank tokens of the tools: 3 4 ... 10 J Q K A 2, SJ and BJ (case-insensitive on input).
class CardTokens {
public:
    // The score a token names, or nothing when it names no rank.
    static std::optional<int> parseToken(std::string_view token);
    // The token of a score 3..15 or a joker; other scores as a plain number.
    static std::string tokenForScore(int score);
    // A card as written in answers: its token, plus "=RANK" when it stands in for another rank.
    static std::string describeCard(const DDZCard& card);
    // A token shortened for an error message (whole UTF-8 characters, at most about 40 bytes).
    static std::string shortenForMessage(std::string_view token);
};
