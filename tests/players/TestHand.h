#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "players/DDZAIPlayer.h"
#include "rules/DDZCard.h"

// Makes fresh cards from rank tokens ("3 3 4 BJ 5 5"; SJ small joker, BJ big joker) and owns them.
class TestHand {
public:
    std::vector<DDZCard*> make(std::string_view tokens);

    // Cards as tokens; a joker standing in for another rank is written "BJ=6".
    static std::string describe(const std::vector<DDZCard*>& cards);
    static std::string rankToken(int score);

private:
    std::deque<std::unique_ptr<DDZCard>> owned;
};

// The analysis lists as text, one record per " | ", cards as TestHand::describe writes them.
namespace AnalysisText {
std::string king4(const DDZAIPlayer& seat);
std::string king3(const DDZAIPlayer& seat);
std::string bombs(const DDZAIPlayer& seat);
std::string bombStraights(const DDZAIPlayer& seat);
std::string threePairs(const DDZAIPlayer& seat);
std::string threeStraights(const DDZAIPlayer& seat);
std::string singleStraights(const DDZAIPlayer& seat);
std::string doublePairs(const DDZAIPlayer& seat);
std::string doubleStraights(const DDZAIPlayer& seat);
std::string rest(const DDZAIPlayer& seat);
// Every card the analysis holds, in list order (joker groups, bombs, ..., rest).
std::vector<DDZCard*> allCards(const DDZAIPlayer& seat);
}  // namespace AnalysisText
