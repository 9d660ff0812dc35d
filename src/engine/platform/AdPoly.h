#pragma once

// Interstitial advertisements for the table: preload when a table is built, show after a deal.
// Process-wide, created on first use, never destroyed. Main thread only.
class AdPoly {
public:
    static AdPoly* getInstance();

    // Asks the host to preload one interstitial (network 0).
    void loadInterAd();
    // Asks the host to show the preloaded interstitial, if it has one (network 0).
    void showInterAd();

private:
    AdPoly() = default;
};
