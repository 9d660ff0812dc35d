#pragma once

#include "engine/RefPtr.h"
#include "home/NoticeLayer.h"

class MenuItem;

// The age-rating notice, opened from the home screen; its one button (or Back) closes it.
class AgePromptLayer : public NoticeLayer {
public:
    static RefPtr<AgePromptLayer> create();
    bool init() override;
    // Closes the notice.
    void onAgree(MenuItem* sender);

protected:
    AgePromptLayer() = default;
    // Back closes it, as its button does.
    void onBackKey() override { onAgree(nullptr); }
};
