#pragma once

#include <cstdint>

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Changes the node's opacity to a value (0..255) in seconds: the common part of FadeIn and
// FadeOut.
class FadeTo : public TimedAction {
public:
    void start(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(double seconds, std::uint8_t opacity) : TimedAction(seconds), to_(opacity) {}

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_;
};
