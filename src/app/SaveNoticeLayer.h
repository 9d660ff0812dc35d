#pragma once

#include <string>
#include <string_view>

#include "engine/Layer.h"
#include "engine/RefPtr.h"

// A short line at the top of the screen, laid over whatever scene runs, that fades away by
// itself: how the game tells the player that it cannot save (and where), or that it saves again.
// It takes no touches. Main thread.
class SaveNoticeLayer : public Layer {
public:
    // Above every dialog and notice of the screens.
    static constexpr int kZOrder = 10000;
    static constexpr int kTag = 0x5A7E;
    // Seconds on screen before it fades, and of the fade.
    static constexpr double kShownSeconds = 6.0;
    static constexpr double kFadeSeconds = 0.5;

    // Null if the label cannot be made.
    static RefPtr<SaveNoticeLayer> create(std::string_view text);
    bool initWithText(std::string_view text);

    const std::string& getText() const { return text; }

protected:
    SaveNoticeLayer() = default;

private:
    std::string text;
};
