/*
 * Runs the sound side of the SDL backend without needing real speakers. The driver is picked
 * through SDL_AUDIODRIVER, which has to be set before openTestBackend: a made-up name gives a
 * backend without sound, while SDL's dummy driver gives a working device nobody hears. Each test
 * plays a generated silent WAV or a path that does not exist, then looks at the returned sound
 * ids, the music state and the number of logged warnings.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/EngineLog.h"

namespace {

// A short silent WAV file the mixer can load.
void writeSilentWav(const std::string& path) {
    // At one byte per sample and 44100 samples a second, 4410 samples last a tenth of a second.
    Uint8 samples[4410] = {};
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    auto le32 = [&](Uint32 v) { SDL_WriteLE32(out, v); };
    auto le16 = [&](Uint16 v) { SDL_WriteLE16(out, v); };
    SDL_RWwrite(out, "RIFF", 1, 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 4410 of
    // samples gives 4446.
    le32(36 + sizeof samples);
    SDL_RWwrite(out, "WAVEfmt ", 1, 8);
    // The format block is 16 bytes long: PCM, one channel, 44100 samples a second, 44100 bytes a
    // second, 1 byte per frame, 8 bits per sample. The byte rate equals the sample rate only
    // because a frame is one byte, so these fields must change together.
    le32(16);
    le16(1);
    le16(1);
    le32(44100);
    le32(44100);
    le16(1);
    le16(8);
    SDL_RWwrite(out, "data", 1, 4);
    le32(sizeof samples);
    // 8-bit WAV samples are unsigned with their middle at 128; zeros would be the lowest level,
    // not silence.
    for (auto& s : samples) s = 128;
    SDL_RWwrite(out, samples, 1, sizeof samples);
    SDL_RWclose(out);
}

}  // namespace

TEST(SdlAudio, NoAudioDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "quillmoor-no-such-driver", 1);
    EngineLog::setQuiet(true);
    int before = EngineLog::getWarningCount();
    auto backend = openTestBackend();
    EngineLog::setQuiet(false);
    // The working driver is named again before the first assertion, so a failure that ends the
    // test early does not leave the made-up name behind.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(backend, nullptr) << "no sound is no reason to fail";
    EXPECT_FALSE(backend->isAudioAvailable());
    EXPECT_EQ(EngineLog::getWarningCount(), before + 1);
    TempPath wav("silent.wav");
    writeSilentWav(wav.str());
    // Id 0 means that nothing was started, which is why real sounds are expected to differ from
    // it.
    EXPECT_EQ(backend->playEffect(wav.str(), false, 1, 0, 1), 0u);
    backend->playMusic(wav.str(), true);
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->setEffectsVolume(0.5f);
    backend->stopAllEffects();
    EXPECT_EQ(EngineLog::getWarningCount(), before + 1) << "silent calls log nothing more";
}

TEST(SdlAudio, EffectsAndMusicPlayOnADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = openTestBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(backend->isAudioAvailable());
    TempPath wav("effect.wav");
    writeSilentWav(wav.str());
    SoundId first = backend->playEffect(wav.str(), true, 1.0f, -0.5f, 0.8f);
    SoundId second = backend->playEffect(wav.str(), false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    backend->pauseEffect(first);
    backend->resumeEffect(first);
    backend->stopEffect(first);
    backend->stopEffect(987654);  // unknown ids are ignored

    backend->setMusicVolume(0.3f);
    backend->playMusic(wav.str(), true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    // Paused music counts as not playing, the same answer as for stopped music; only resumeMusic
    // brings it back here.
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->unloadEffect(wav.str());
}

TEST(SdlAudio, MissingSoundFileIsLoggedOnceAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = openTestBackend();
    ASSERT_NE(backend, nullptr);
    EngineLog::setQuiet(true);
    int before = EngineLog::getWarningCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(backend->playEffect("/nonexistent/a.mp3", false, 1, 0, 1), 0u);
    backend->playMusic("/nonexistent/music.mp3", true);
    EngineLog::setQuiet(false);
    EXPECT_FALSE(backend->isMusicPlaying());
    // Three tries at the same effect add one warning and the missing music file adds the other.
    EXPECT_EQ(EngineLog::getWarningCount(), before + 2);
}

// Where the machine shows a way to play (here an ALSA set-up whose default device takes sound
// and drops it), the driver is started without the user naming one and sound plays.
TEST(SdlAudio, FindsTheDeviceTheMachineShowsWithoutANamedDriver) {
    TempPath home("home-with-alsa");
    std::filesystem::create_directories(home.str());
    {
        std::ofstream config(home.str() + "/.asoundrc");
        config << "pcm.!default { type null }\n";
    }
    const char* keptHome = std::getenv("HOME");
    const std::string keptHomeValue = keptHome != nullptr ? keptHome : "";
    // ALSA reads .asoundrc from the home folder, so HOME has to point at the prepared one before
    // the backend opens.
    setenv("HOME", home.str().c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    auto backend = openTestBackend();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (keptHome != nullptr) setenv("HOME", keptHomeValue.c_str(), 1);
    std::filesystem::remove_all(home.str());
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->isAudioAvailable());
    TempPath wav("found.wav");
    writeSilentWav(wav.str());
    EXPECT_NE(backend->playEffect(wav.str(), false, 1, 0, 1), 0u);
}

// Music asked for at once, as the home screen does while the device may still be opening, plays
// once the device is there; stopped before that, it never starts.
TEST(SdlAudio, MusicAskedForAtTheStartPlaysUnlessStoppedFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempPath wav("start-music.wav");
    writeSilentWav(wav.str());
    {
        auto backend = openTestBackend();
        ASSERT_NE(backend, nullptr);
        backend->setMusicVolume(0.4f);
        backend->playMusic(wav.str(), true);
        EXPECT_TRUE(backend->isMusicPlaying());
        // Passing -1 only asks for the volume. SDL_mixer counts up to 128, so 0.4 gives 51.2, cut
        // to 51.
        EXPECT_EQ(Mix_VolumeMusic(-1), 51) << "the volume asked for with it";
    }
    {
        auto backend = openTestBackend();
        ASSERT_NE(backend, nullptr);
        backend->playMusic(wav.str(), true);
        backend->stopMusic();
        backend->waitForEvents(0.001);
        EXPECT_FALSE(backend->isMusicPlaying());
        // Shows that the device did open, so the silence above comes from stopMusic and not from
        // missing sound.
        ASSERT_TRUE(backend->isAudioAvailable());
    }
}
