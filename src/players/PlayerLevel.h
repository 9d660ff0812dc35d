#pragma once

#include <optional>
#include <string_view>

// How well a computer seat plays: the fixed lead and follow rules, or the search over the
// hidden hands (DDZExpertPlayer).
enum class PlayerLevel { Classic, Expert };

// "classic" or "expert": the level's name in options, stored settings and reports.
inline const char* playerLevelName(PlayerLevel level) {
    return level == PlayerLevel::Expert ? "expert" : "classic";
}

// The level named `name` ("classic" or "expert", exactly); empty for anything else.
inline std::optional<PlayerLevel> parsePlayerLevel(std::string_view name) {
    if (name == "classic") return PlayerLevel::Classic;
    if (name == "expert") return PlayerLevel::Expert;
    return std::nullopt;
}
