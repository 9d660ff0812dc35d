#pragma once

#include <cstdint>
#include <string>

// A running 64-bit FNV-1a hash over the plays and results of a run: the behaviour's fingerprint.
class PlaySignature {
public:
    void addNumber(int64_t value);
    uint64_t getValue() const { return value; }
    // Sixteen lower-case hex digits.
    std::string toHex() const;

private:
    uint64_t value = 14695981039346656037ull;
};
