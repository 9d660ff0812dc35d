#pragma once

#include "engine/RefPtr.h"
#include "home/NoticeLayer.h"

class MenuItem;

// The age-rating notice, opened from the home screen; its one button closes it.
class AgePromptLayer : public NoticeLayer {
public:
    static RefPtr<AgePromptLayer> create();
    bool init() override;
    // Closes the notice.
    void onAgree(MenuItem* sender);

protected:
    AgePromptLayer() = default;
};
