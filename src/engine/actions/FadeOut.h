#pragma once

#include "engine/actions/FadeTo.h"

// Fades the node to fully transparent (0) in seconds, from its opacity at start.
class FadeOut : public FadeTo {
public:
    // Main thread. Never null.
    static RefPtr<FadeOut> create(double seconds);

private:
    explicit FadeOut(double seconds) : FadeTo(seconds, 0) {}
};
