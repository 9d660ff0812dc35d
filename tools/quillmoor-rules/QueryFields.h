#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "JsonValue.h"
#include "rules/PlayMode.h"
#include "rules/ShotCards.h"

// The pieces every kind of query reads and writes alike: its known members, its room, its cards.
class QueryFields {
public:
    // "unknown field \"name\"" for the first member of `object` not in `known`, or nothing. Only
    // known members are taken: anything else is most likely a typo worth reporting.
    static std::optional<std::string> findUnknownField(const JsonValue& object,
                                                       std::initializer_list<const char*> known);

    // The room named by the object's "mode" member, or nothing with `error` set when it is
    // missing, no string or no room's name.
    static std::optional<PlayMode> readMode(const JsonValue& object, std::string& error);

    // Cards as answers write them: a list of tokens, a stand-in joker as "BJ=RANK".
    static JsonValue cardList(const std::vector<DDZCard*>& cards);

    // Adds what a recognised play is to an answer: type, typeValue, first, last, count, cards.
    static void addPlay(const ShotCards& shot, JsonValue& answer);
};
