/*
 * Translates between rank text and card scores, using one table for both directions and separate
 * cases for the two jokers. The same tokens then serve to write a card in an answer, and long
 * input is cut down before it goes into an error message.
 */
#include "CardTokens.h"

#include <array>
#include <cctype>

#include "rules/CardScore.h"

namespace {
// The position is the score less 3: "10" at index 7 is score 10, and "2" at index 12 is 15.
constexpr std::array<const char*, 13> kRankTokens = {"3",  "4", "5", "6", "7", "8", "9",
                                                     "10", "J", "Q", "K", "A", "2"};
constexpr size_t kMessageTokenBytes = 40;

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}
}  // namespace

std::optional<int> CardTokens::parseToken(std::string_view token) {
    if (token.size() > 2) return std::nullopt;
    const std::string upper = upperAscii(token);
    for (size_t i = 0; i < kRankTokens.size(); ++i) {
        if (upper == kRankTokens[i]) return CardScore::kLowest + static_cast<int>(i);
    }
    if (upper == "SJ") return CardScore::kSmallJoker;
    if (upper == "BJ") return CardScore::kBigJoker;
    return std::nullopt;
}

std::string CardTokens::tokenForScore(int score) {
    if (score >= CardScore::kLowest && score <= CardScore::kTwo)
        return kRankTokens[static_cast<size_t>(score - 3)];
    if (score == CardScore::kSmallJoker) return "SJ";
    if (score == CardScore::kBigJoker) return "BJ";
    return std::to_string(score);
}

std::string CardTokens::describeCard(const DDZCard& card) {
    std::string text = tokenForScore(card.getScore());
    // Ordinary cards carry 0 until a rule makes one stand in; jokers carry their own score.
    const int replaced = card.getReplaceScore();
    // A card of score 5 standing in for a 9 is written "5=9".
    if (replaced != 0 && replaced != card.getScore()) text += "=" + tokenForScore(replaced);
    return text;
}

std::string CardTokens::shortenForMessage(std::string_view token) {
    if (token.size() <= kMessageTokenBytes) return std::string(token);
    // Steps back off continuation bytes: a three-byte character starting at byte 39 is dropped
    // whole, leaving 39 bytes and the dots.
    size_t cut = kMessageTokenBytes;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return std::string(token.substr(0, cut)) + "...";
}
