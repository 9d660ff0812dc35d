/*
 * Sends the shared click sound to the audio manager as an effect.
 */
#include "home/HomeSounds.h"

#include "table/DDZAudioMgr.h"

void HomeSounds::playClick() {
    DDZAudioMgr::getInstance()->playEffect(kButtonClick, false, 1.0f, 0.0f, 1.0f);
}
