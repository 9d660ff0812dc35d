#pragma once

#include <cstdint>

#include "engine/RefPtr.h"
#include "engine/actions/TimedAction.h"

// Changes the node's opacity to a value (0..255) in seconds. FadeIn and FadeOut are the two
// common ends.
class FadeTo : public TimedAction {
public:
    // Main thread. Never null.
    static RefPtr<FadeTo> create(double seconds, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(double seconds, std::uint8_t opacity) : TimedAction(seconds), to_(opacity) {}

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_;
};
