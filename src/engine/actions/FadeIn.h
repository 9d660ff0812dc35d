#pragma once

#include "engine/actions/FadeTo.h"

// Fades the node to fully opaque (255) in seconds, from its opacity at start.
class FadeIn : public FadeTo {
public:
    // Main thread. Never null.
    static RefPtr<FadeIn> create(double seconds);

private:
    explicit FadeIn(double seconds) : FadeTo(seconds, 255) {}
};
