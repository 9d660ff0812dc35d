#pragma once

#include <string>

#include "match/PlayerSex.h"
#include "rules/CardComboType.h"

// The one place the game plays effects, background music and vibration through, so the
// player's switches hold everywhere; also turns a play into the voice file announcing it.
// Process-wide, created on first use, never destroyed. Main thread only. Without a running
// engine every call is silent.
class DDZAudioMgr {
public:
    static DDZAudioMgr* getInstance();
    virtual ~DDZAudioMgr();

    // Plays the effect when effects are enabled; its id, or 0 when nothing plays.
    virtual unsigned int playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                    float gain = 1.0f);
    virtual void preloadBackgroundMusic(const char* file);
    // Remembers file as the music; starts it (looping when loop) when music is enabled.
    virtual void playBackgroundMusic(const char* file, bool loop);
    // Vibrates the device for milliseconds when vibration is enabled.
    virtual void vibrate(long long milliseconds);

    // Announces a play (its type and first score) in the seat's voice; a pass is
    // CardComboType::Pass with score 0. Nothing when effects are disabled.
    void playEffectWithCardType(CardComboType type, int score, PlayerSex sex);
    // The voice file for a play, e.g. "audio/effect/Audio_Card_Single_14_M.mp3"; empty for a
    // type outside the table.
    static std::string getCardTypeVoiceFile(CardComboType type, int score, PlayerSex sex);

    bool getAudioEnable() const { return audioEnable; }
    void setAudioEnable(bool enable) { audioEnable = enable; }
    bool getMusicEnable() const { return musicEnable; }
    // Stores the flag; switching on starts the last requested music looping when none plays,
    // switching off stops the music that plays.
    void setMusicEnable(bool enable);
    // The settings dialog's mute switch; kept here for the dialog, not consulted.
    bool getMuteEnable() const { return muteEnable; }
    void setMuteEnable(bool enable) { muteEnable = enable; }
    bool getVibrateEnable() const { return vibrateEnable; }
    void setVibrateEnable(bool enable) { vibrateEnable = enable; }

    // The music last requested with playBackgroundMusic ("" before any).
    const std::string& getMusicFile() const { return musicFile; }

protected:
    DDZAudioMgr() = default;

private:
    std::string musicFile;
    bool audioEnable = true;
    bool musicEnable = true;
    bool muteEnable = false;
    bool vibrateEnable = true;
};
