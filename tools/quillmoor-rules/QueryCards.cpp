/*
 * Hands out cards from one set by marking them as used. take turns each token into a score, and
 * takeScore finds the first free card with that score. The marks are never cleared, so successive
 * take calls on one object draw from the same remaining cards.
 */
#include "QueryCards.h"

#include "CardTokens.h"
#include "JsonWriter.h"
#include "rules/CardScore.h"

QueryCards::QueryCards() {
    cards.initCardSet();
    // One flag per master card, matched by index, so the set has to be filled first.
    used.assign(cards.getMasterCards().size(), false);
}

DDZCard* QueryCards::takeScore(int score) {
    const auto& master = cards.getMasterCards();
    for (size_t i = 0; i < master.size(); ++i) {
        if (!used[i] && master[i]->getScore() == score) {
            used[i] = true;
            return master[i];
        }
    }
    return nullptr;
}

bool QueryCards::take(const JsonValue& tokens, const char* field, std::vector<DDZCard*>& out,
                      std::string& error) {
    if (!tokens.isArray()) {
        error = std::string(field) + " must be a list of rank tokens";
        return false;
    }
    for (const JsonValue& token : tokens.asArray()) {
        if (!token.isString()) {
            error = std::string(field) + " must be a list of rank tokens";
            return false;
        }
        const auto score = CardTokens::parseToken(token.asString());
        if (!score) {
            error =
                "unknown card token " + JsonWriter::quote(CardTokens::shortenForMessage(token.asString()));
            return false;
        }
        DDZCard* card = takeScore(*score);
        if (card == nullptr) {
            // Only the message uses these counts; the refusal itself comes from the flags.
            // Thirteen ranks of 8 and two jokers of 2 make the 108 cards, so a ninth "3" fails
            // here.
            const int copies = CardScore::isJoker(*score) ? 2 : 8;
            error = "more copies of " + JsonWriter::quote(CardTokens::tokenForScore(*score)) +
                    " than the shoe holds (" + std::to_string(copies) + ")";
            return false;
        }
        // Cards taken before a later token fails stay in the list and stay marked.
        out.push_back(card);
    }
    return true;
}
