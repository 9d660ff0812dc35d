#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "rules/PlayMode.h"

// The rooms' names on command lines and in tool queries: "normal", "huopin", "qianbian", "jingbao".

namespace play_mode_names_detail {
inline constexpr std::array<std::pair<std::string_view, PlayMode>, 4> kNames = {{
    {"normal", PlayMode::Normal},
    {"huopin", PlayMode::HuoPin},
    {"qianbian", PlayMode::QianBian},
    {"jingbao", PlayMode::JingBao},
}};

constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != lowerName[i]) return false;
    }
    return true;
}
}  // namespace play_mode_names_detail

// The room a name stands for, in any letter case ("JingBao" too); nothing for any other text.
constexpr std::optional<PlayMode> parsePlayMode(std::string_view text) {
    for (const auto& [name, mode] : play_mode_names_detail::kNames) {
        if (play_mode_names_detail::equalsIgnoringCase(text, name)) return mode;
    }
    return std::nullopt;
}

// The lower-case name of a room; a value outside the enum reads as "normal".
constexpr const char* playModeName(PlayMode mode) {
    for (const auto& [name, candidate] : play_mode_names_detail::kNames) {
        if (candidate == mode) return name.data();
    }
    return "normal";
}
