/*
 * Checks which sound files the audio manager picks for card plays and how its switches for
 * effects, music, mute and vibration act. The manager is a singleton that reaches sound through
 * the current Engine, so the fixture installs an engine over a headless backend and reads back
 * what that backend recorded. Switch settings live on in the singleton from test to test, which is
 * why they are reset around each one. A last test runs without the fixture, to cover calls made
 * when no engine exists.
 */
#include "table/DDZAudioMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

// One expected file per type, score and voice. The joker scores 65534 and 65535 change the file
// for singles, pairs and the rocket, but not for bombs: Single 65534 expects Audio_Da_M, while
// Bomb 65534 still expects Audio_Card_Bomb_W.
struct NamingCase {
    CardComboType type;
    int score;
    PlayerSex sex;
    const char* file;
};

// Every row of the naming table, in both voices, with the joker rule where it applies.
const NamingCase kNamingCases[] = {
    {CardComboType::Single, 3, PlayerSex::Male, "audio/effect/Audio_Card_Single_3_M.mp3"},
    {CardComboType::Single, 14, PlayerSex::Male, "audio/effect/Audio_Card_Single_14_M.mp3"},
    {CardComboType::Single, 15, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Single_15_W.mp3"},
    {CardComboType::Single, 65534, PlayerSex::Male, "audio/effect/Audio_Da_M.mp3"},
    {CardComboType::Single, 65535, PlayerSex::Female, "audio/FemaleSound/Audio_Da_W.mp3"},
    {CardComboType::SingleStraight, 3, PlayerSex::Male, "audio/effect/Audio_Card_Straight_M.mp3"},
    {CardComboType::DoublePair, 15, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Double_15_W.mp3"},
    {CardComboType::DoublePair, 9, PlayerSex::Male, "audio/effect/Audio_Card_Double_9_M.mp3"},
    {CardComboType::DoublePair, 65535, PlayerSex::Female, "audio/FemaleSound/Audio_Da_W.mp3"},
    {CardComboType::DoubleStraight, 5, PlayerSex::Male, "audio/effect/Audio_Card_DoubleLine_M.mp3"},
    {CardComboType::ThreePair, 7, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Three_W.mp3"},
    {CardComboType::ThreePairAttachSingle, 7, PlayerSex::Male,
     "audio/effect/Audio_Card_Three_Take_One_M.mp3"},
    {CardComboType::ThreePairAttachPair, 7, PlayerSex::Male,
     "audio/effect/Audio_Card_Three_Take_Double_M.mp3"},
    {CardComboType::ThreeStraight, 4, PlayerSex::Female, "audio/FemaleSound/Audio_SShun_W.mp3"},
    {CardComboType::ThreeStraightAttachSingle, 4, PlayerSex::Male, "audio/effect/Audio_Card_Plane_M.mp3"},
    {CardComboType::ThreeStraightAttachPair, 4, PlayerSex::Female,
     "audio/FemaleSound/Audio_Card_Plane_W.mp3"},
    {CardComboType::Bomb, 8, PlayerSex::Male, "audio/effect/Audio_Card_Bomb_M.mp3"},
    {CardComboType::BombStraight, 3, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Bomb_W.mp3"},
    {CardComboType::BombAttachSingle, 6, PlayerSex::Male, "audio/effect/Audio_Card_Four_Take_2_M.mp3"},
    {CardComboType::BombAttachPair, 6, PlayerSex::Male, "audio/effect/Audio_Card_Four_Take_2Double_M.mp3"},
    {CardComboType::Rocket, 65534, PlayerSex::Male, "audio/effect/Audio_Da_M.mp3"},
    {CardComboType::Rocket, 3, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Rocket_W.mp3"},
    {CardComboType::King3, 65534, PlayerSex::Male, "audio/effect/Audio_Card_Bomb_M.mp3"},
    {CardComboType::King4, 65534, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Bomb_W.mp3"},
    {CardComboType::Bomb, 65534, PlayerSex::Female, "audio/FemaleSound/Audio_Card_Bomb_W.mp3"},
    {CardComboType::Pass, 0, PlayerSex::Male, "audio/effect/Audio_Pass2_M.mp3"},
    {CardComboType::Pass, 0, PlayerSex::Female, "audio/FemaleSound/Audio_Pass2_W.mp3"},
};

// The size test must come first: with a tail longer than the text the unsigned subtraction would
// wrap, and compare would throw for a start past the end.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// A headless engine whose recorded sounds show what the manager asked for; the singleton's
// switches are put back to their start values around each test.
class DDZAudioMgrTest : public ::testing::Test {
protected:
    DDZAudioMgrTest() {
        auto owned = std::make_unique<HeadlessBackend>();
        // The plain pointer has to be taken before the move, because the engine owns the backend
        // from then on. It is valid only while the engine lives.
        backend = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        resetSwitches();
    }
    // The body of a destructor runs before the members are destroyed, so the engine still exists
    // while the switches are put back.
    ~DDZAudioMgrTest() override { resetSwitches(); }

    static void resetSwitches() {
        DDZAudioMgr* audio = DDZAudioMgr::getInstance();
        audio->setAudioEnable(true);
        audio->setMusicEnable(true);
        audio->setMuteEnable(false);
        audio->setVibrateEnable(true);
    }

    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(DDZAudioMgrTest, EveryPlayTypeNamesItsVoiceFile) {
    for (const NamingCase& c : kNamingCases) {
        EXPECT_EQ(DDZAudioMgr::getCardTypeVoiceFile(c.type, c.score, c.sex), c.file)
            << toInt(c.type) << " score " << c.score;
    }
    // A type outside the table must not borrow the file of another play.
    EXPECT_EQ(DDZAudioMgr::getCardTypeVoiceFile(static_cast<CardComboType>(99), 3, PlayerSex::Male), "");
}

TEST_F(DDZAudioMgrTest, AnnouncedPlaysReachTheAudioEngine) {
    for (const NamingCase& c : kNamingCases) {
        // Cleared on each pass, so that the count of one below belongs to this play alone.
        backend->clearRecordings();
        audio->playEffectWithCardType(c.type, c.score, c.sex);
        auto played = backend->getPlayedEffects();
        // Stops the test here if nothing was played, before played[0] and back() are read.
        ASSERT_EQ(played.size(), 1u) << c.file;
        // Only the end is compared, so the recorded path may carry a folder in front of the name.
        EXPECT_TRUE(endsWith(played[0], c.file)) << played[0];
        const auto& call = backend->getSoundCalls().back();
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.gain, 1.0f);
    }
}

TEST_F(DDZAudioMgrTest, EffectsOffPlaysNothingAndReturnsZero) {
    audio->setAudioEnable(false);
    // An id of zero means that nothing was started; a sound that does start gives a non-zero id.
    EXPECT_EQ(audio->playEffect("audio/common/Audio_Button_Click.mp3"), 0u);
    audio->playEffectWithCardType(CardComboType::Single, 3, PlayerSex::Male);
    EXPECT_TRUE(backend->getPlayedEffects().empty());
    audio->setAudioEnable(true);
    EXPECT_NE(audio->playEffect("audio/common/Audio_Button_Click.mp3"), 0u);
    // Exactly one, so the two requests made while effects were off were dropped and not queued for
    // later.
    EXPECT_EQ(backend->getPlayedEffects().size(), 1u);
    // Effects are on again here, so it is the null path alone that gives zero.
    EXPECT_EQ(audio->playEffect(nullptr), 0u);
}

TEST_F(DDZAudioMgrTest, MusicSwitchStopsAndRestartsTheLastMusicLooping) {
    // Asked for without looping, so that the loop flag seen after the restart must come from the
    // manager and not from this call.
    audio->playBackgroundMusic("audio/music/home_BG.mp3", false);
    EXPECT_TRUE(backend->isMusicPlaying());
    audio->setMusicEnable(false);
    EXPECT_FALSE(backend->isMusicPlaying());
    // Drops the records of the first start and the stop, leaving only what switching on again
    // causes.
    backend->clearRecordings();
    audio->setMusicEnable(true);
    ASSERT_FALSE(backend->getSoundCalls().empty());
    const auto& restart = backend->getSoundCalls().back();
    EXPECT_EQ(restart.kind, HeadlessBackend::SoundCall::Kind::PlayMusic);
    EXPECT_TRUE(endsWith(restart.path, "audio/music/home_BG.mp3"));
    EXPECT_TRUE(restart.loop) << "restarts looping even when first asked without";
    // Switching on while music plays starts nothing new.
    backend->clearRecordings();
    audio->setMusicEnable(true);
    EXPECT_TRUE(backend->getSoundCalls().empty());
}

TEST_F(DDZAudioMgrTest, MusicRequestedWhileOffIsRememberedForLater) {
    // Switched off before the request, so the file name has to be kept although no sound call is
    // made.
    audio->setMusicEnable(false);
    backend->clearRecordings();
    audio->playBackgroundMusic("audio/music/game_BG.mp3", true);
    EXPECT_EQ(audio->getMusicFile(), "audio/music/game_BG.mp3");
    EXPECT_TRUE(backend->getSoundCalls().empty());
    audio->setMusicEnable(true);
    EXPECT_TRUE(endsWith(backend->getCurrentMusic(), "audio/music/game_BG.mp3"));
}

TEST_F(DDZAudioMgrTest, VibrationFollowsItsSwitchInSeconds) {
    audio->vibrate(500);
    audio->setVibrateEnable(false);
    // Made with the switch off, so only the first call may leave a record. The manager takes
    // milliseconds and the backend gets seconds: 500 becomes 0.5.
    audio->vibrate(500);
    ASSERT_EQ(backend->getVibrations().size(), 1u);
    EXPECT_DOUBLE_EQ(backend->getVibrations()[0], 0.5);
}

TEST_F(DDZAudioMgrTest, MuteSwitchIsOnlyStored) {
    audio->setMuteEnable(true);
    EXPECT_TRUE(audio->getMuteEnable());
    // The effect still starts while mute is on, so the flag does not gate playback here.
    EXPECT_NE(audio->playEffect("audio/common/Audio_Button_Click.mp3"), 0u);
}

TEST(DDZAudioMgrWithoutEngine, CallsAreSilent) {
    // Confirms the setup: the engines of earlier fixtures must be gone, or the calls below would
    // reach a real backend.
    EXPECT_EQ(Engine::current(), nullptr);
    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    EXPECT_EQ(audio->playEffect("audio/common/Audio_Button_Click.mp3"), 0u);
    audio->playBackgroundMusic("audio/music/home_BG.mp3", true);
    // Off and on again with a music file already requested, so the restart path also runs without
    // an engine. It ends switched on, as the singleton is left at the start of other tests.
    audio->setMusicEnable(false);
    audio->setMusicEnable(true);
    audio->preloadBackgroundMusic("audio/music/home_BG.mp3");
    // Nothing is compared after the first effect; getting through these calls without a crash is
    // the check.
    audio->playEffectWithCardType(CardComboType::Pass, 0, PlayerSex::Male);
}
