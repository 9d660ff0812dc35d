#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/DDZCard.h"

// Builds fresh cards from rank tokens ("3 3 4 BJ 5 5") and writes selections back as tokens, a
// wild joker standing in for a rank written "BJ=4". Owns every card it makes.
class TestCards {
public:
    std::vector<DDZCard*> make(std::string_view tokens);

    static std::string describe(const std::vector<DDZCard*>& cards);
    static std::string rankToken(int score);

private:
    DDZCard* makeOne(std::string_view token);

    std::deque<std::unique_ptr<DDZCard>> owned;
};
