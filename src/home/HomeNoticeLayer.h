#pragma once

#include "engine/RefPtr.h"
#include "home/NoticeLayer.h"

class MenuItem;

// The anti-gambling notice laid over the home screen at every launch; its button (or Back) closes it.
class HomeNoticeLayer : public NoticeLayer {
public:
    static RefPtr<HomeNoticeLayer> create();
    bool init() override;
    // Closes the notice.
    void onAgree(MenuItem* sender);

protected:
    HomeNoticeLayer() = default;
    // Back closes it, as its button does.
    void onBackKey() override { onAgree(nullptr); }
};
