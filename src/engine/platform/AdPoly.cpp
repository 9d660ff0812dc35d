/*
 * Passes both interstitial requests on to PlatformApi with the default provider, through one
 * lazily created instance.
 */
#include "engine/platform/AdPoly.h"

#include "engine/platform/PlatformApi.h"

AdPoly* AdPoly::getInstance() {
    static AdPoly* instance = new AdPoly();
    return instance;
}

void AdPoly::loadInterAd() {
    PlatformApi::loadInterstitialAd(AdProvider::Default);
}

void AdPoly::showInterAd() {
    PlatformApi::showInterstitialAd(AdProvider::Default);
}
