#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// What the rules and the match rely on, checked where it is cheap: QM_INVARIANT(condition,
// position). In Debug and sanitizer builds (QUILLMOOR_CHECK_INVARIANTS, set by the rules
// library for everything that links it) a false condition writes the condition, where it is, and
// `position` to standard error and aborts; `position` is any expression that gives a
// std::string (the hands, the play...) and is evaluated only then. In optimised builds neither
// is evaluated. Not for input from outside: that comes back as a value with a message.
namespace Invariant {
#if defined(QUILLMOOR_CHECK_INVARIANTS)
inline constexpr bool kChecked = true;
#else
inline constexpr bool kChecked = false;
#endif

[[noreturn]] inline void fail(const char* condition, const char* file, int line,
                              const std::string& position) {
    std::fprintf(stderr, "invariant failed: %s (%s:%d)\n%s\n", condition, file, line, position.c_str());
    std::fflush(stderr);
    std::abort();
}
}  // namespace Invariant

#if defined(QUILLMOOR_CHECK_INVARIANTS)
#define QM_INVARIANT(condition, ...) \
    ((condition) ? static_cast<void>(0) : ::Invariant::fail(#condition, __FILE__, __LINE__, (__VA_ARGS__)))
#else
// Unevaluated, so a variable that only a check reads still counts as used.
#define QM_INVARIANT(condition, ...) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
