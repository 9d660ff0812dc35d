#pragma once

#include "engine/RefPtr.h"
#include "home/NoticeLayer.h"

class MenuItem;

// The user agreement and privacy notice, shown at launch until the player accepts it.
// Accepting is stored and starts the host's login and advertising; refusing asks the host to
// end the game (the notice stays until it does). Back does nothing here: the notice wants an
// answer.
class UserAgreedLayer : public NoticeLayer {
public:
    static RefPtr<UserAgreedLayer> create();
    bool init() override;
    // Stores the acceptance, tells the host (onUserAgreed, login, initAdSdk(1)) and closes.
    void onAgree(MenuItem* sender);
    // Asks the host to end the game.
    void onRefuse(MenuItem* sender);

protected:
    UserAgreedLayer() = default;
};
