#pragma once

class Scene;

// The notices of a launch, laid over the first home scene: the anti-gambling notice every
// time (z-order 1000) and, until the player has accepted it, the user-agreement notice above
// it (z-order 2000). Once accepted earlier, the host's login and advertising start here
// instead. A home scene reached later shows none of them. Main thread only.
class LaunchNotices {
public:
    static constexpr int kHomeNoticeZOrder = 1000;
    static constexpr int kUserAgreedZOrder = 2000;

    // Adds the notices to homeScene (before it is run) and, when the agreement was accepted at
    // an earlier launch, calls login and initAdSdk(1).
    static void showOn(Scene& homeScene);
};
