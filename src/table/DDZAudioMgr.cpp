/*
 * Sends effects, music and vibration through their switches to the device or the running engine.
 * The engine's audio is looked up at each use and not stored, so a call made while no engine runs
 * finds null and does nothing. A play is announced by turning its type and first score into a file
 * path, which then goes through playEffect like other effects.
 */
#include "table/DDZAudioMgr.h"

#include "engine/Device.h"
#include "engine/Engine.h"

namespace {

constexpr int kFirstJokerScore = 65534;

AudioEngine* runningAudio() {
    Engine* engine = Engine::current();
    return engine != nullptr ? &engine->getAudio() : nullptr;
}

// The part of a voice file's name that says what was played; empty for an unknown type.
std::string voiceNameFor(CardComboType type, int score) {
    // Singles and pairs alone carry their rank in the name, so an ace gives Card_Single_14, while
    // a straight sounds the same whatever its height. Without a default label, a value that
    // matches no case falls through to the empty name at the end.
    switch (type) {
        case CardComboType::Single:
            return "Card_Single_" + std::to_string(score);
        case CardComboType::SingleStraight:
            return "Card_Straight";
        case CardComboType::DoublePair:
            return "Card_Double_" + std::to_string(score);
        case CardComboType::DoubleStraight:
            return "Card_DoubleLine";
        case CardComboType::ThreePair:
            return "Card_Three";
        case CardComboType::ThreePairAttachSingle:
            return "Card_Three_Take_One";
        case CardComboType::ThreePairAttachPair:
            return "Card_Three_Take_Double";
        case CardComboType::ThreeStraight:
            return "SShun";
        case CardComboType::ThreeStraightAttachSingle:
        case CardComboType::ThreeStraightAttachPair:
            return "Card_Plane";
        case CardComboType::Bomb:
        case CardComboType::BombStraight:
        case CardComboType::King3:
        case CardComboType::King4:
            return "Card_Bomb";
        case CardComboType::BombAttachSingle:
            return "Card_Four_Take_2";
        case CardComboType::BombAttachPair:
            return "Card_Four_Take_2Double";
        case CardComboType::Rocket:
            return "Card_Rocket";
        case CardComboType::Pass:
            return "Pass2";
    }
    return "";
}

}  // namespace

DDZAudioMgr* DDZAudioMgr::getInstance() {
    static DDZAudioMgr* instance = new DDZAudioMgr();
    return instance;
}

DDZAudioMgr::~DDZAudioMgr() = default;

unsigned int DDZAudioMgr::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    if (!audioEnable || file == nullptr) return 0;
    AudioEngine* audio = runningAudio();
    if (audio == nullptr) return 0;
    return audio->playEffect(file, loop, pitch, pan, gain);
}

void DDZAudioMgr::preloadBackgroundMusic(const char* file) {
    AudioEngine* audio = runningAudio();
    if (audio != nullptr && file != nullptr) audio->preloadBackgroundMusic(file);
}

void DDZAudioMgr::playBackgroundMusic(const char* file, bool loop) {
    if (file == nullptr) return;
    // Stored before the switch is checked, so music requested while it is off is what
    // setMusicEnable(true) starts later.
    musicFile = file;
    if (!musicEnable) return;
    if (AudioEngine* audio = runningAudio()) audio->playBackgroundMusic(musicFile, loop);
}

void DDZAudioMgr::vibrate(long long milliseconds) {
    if (!vibrateEnable) return;
    Device::vibrate(static_cast<double>(milliseconds) / 1000.0);
}

void DDZAudioMgr::setMusicEnable(bool enable) {
    musicEnable = enable;
    AudioEngine* audio = runningAudio();
    if (audio == nullptr) return;
    // Asking first keeps music that already plays from starting over when the flag is set to true
    // again.
    bool playing = audio->isBackgroundMusicPlaying();
    if (enable && !playing && !musicFile.empty())
        audio->playBackgroundMusic(musicFile, true);
    else if (!enable && playing)
        audio->stopBackgroundMusic();
}

std::string DDZAudioMgr::getCardTypeVoiceFile(CardComboType type, int score, PlayerSex sex) {
    std::string name = voiceNameFor(type, score);
    if (name.empty()) return "";
    // A joker leading the play (one or two jokers) has one announcement of its own.
    if (score >= kFirstJokerScore && name != "Card_Bomb") name = "Da";
    const bool male = sex == PlayerSex::Male;
    const char* prefix = male ? "audio/effect/Audio" : "audio/FemaleSound/Audio";
    const char* letter = male ? "M" : "W";
    // A pair of tens in the female voice becomes audio/FemaleSound/Audio_Card_Double_10_W.mp3.
    return std::string(prefix) + "_" + name + "_" + letter + ".mp3";
}

void DDZAudioMgr::playEffectWithCardType(CardComboType type, int score, PlayerSex sex) {
    if (!audioEnable) return;
    std::string file = getCardTypeVoiceFile(type, score, sex);
    if (!file.empty()) playEffect(file.c_str(), false, 1.0f, 0.0f, 1.0f);
}
