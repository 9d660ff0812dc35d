#include "PlaySignature.h"

#include <cstdio>

void PlaySignature::addNumber(int64_t number) {
    // Eight bytes, lowest first, so the hash does not depend on the machine's byte order.
    auto bits = static_cast<uint64_t>(number);
    for (int i = 0; i < 8; ++i) {
        value ^= (bits >> (8 * i)) & 0xffu;
        value *= 1099511628211ull;
    }
}

std::string PlaySignature::toHex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
