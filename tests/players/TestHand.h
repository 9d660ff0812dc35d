#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "players/HandAnalysis.h"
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
std::string king4(const HandAnalysis& analysis);
std::string king3(const HandAnalysis& analysis);
std::string bombs(const HandAnalysis& analysis);
std::string bombStraights(const HandAnalysis& analysis);
std::string threePairs(const HandAnalysis& analysis);
std::string threeStraights(const HandAnalysis& analysis);
std::string singleStraights(const HandAnalysis& analysis);
std::string doublePairs(const HandAnalysis& analysis);
std::string doubleStraights(const HandAnalysis& analysis);
std::string rest(const HandAnalysis& analysis);
// Every list above in that order, separated by " / ".
std::string all(const HandAnalysis& analysis);
// Every card the analysis holds, in list order (joker groups, bombs, ..., rest).
std::vector<DDZCard*> allCards(const HandAnalysis& analysis);
}  // namespace AnalysisText
