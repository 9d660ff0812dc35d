#pragma once

#include "rules/DDZCard.h"
#include "rules/JokerClassify.h"

// A joker: its score and its initial replace score are its own rank (65534 small, 65535 big).
class DDZJokerCard : public DDZCard {
public:
    explicit DDZJokerCard(JokerClassify kind);
};
