// The headless backend: picture sizes from PNG headers, deterministic text sizes, and sounds,
// vibrations and full-screen requests recorded instead of carried out.
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/Device.h"
#include "engine/backend/headless/PngHeader.h"

namespace {

// Drives the headless backend mostly through the engine's own calls, then reads back what it noted
// down. Tests that need engine services build an EngineTestBench; text measuring and the
// screenshot do with a bare HeadlessBackend. Recordings belong to one backend object, so each test
// starts with empty lists and one test's calls cannot show up in another's.
TEST(HeadlessPictures, SizesComeFromThePngHeader) {
    EngineTestBench bench;
    bench.writePng("a.png", 444, 294);
    bench.writeFile("b.png", "GIF89a not a png at all....");
    // Four bytes: the signature begins correctly, but the file ends inside it.
    bench.writeFile("c.png", "\x89PNG");
    Size size;
    EXPECT_TRUE(PngHeader::readSize(bench.engine().getFiles().resolve("a.png"), size));
    EXPECT_EQ(size, Size(444, 294));
    EXPECT_FALSE(PngHeader::readSize(bench.engine().getFiles().resolve("b.png"), size));
    EXPECT_FALSE(PngHeader::readSize(bench.engine().getFiles().resolve("c.png"), size));
    EXPECT_FALSE(PngHeader::readSize(bench.engine().getFiles().resolve("missing.png"), size));
}

TEST(HeadlessText, MeasuresDeterministically) {
    HeadlessBackend backend;
    TextRequest latin{"Arial", 20, "abcd", 0, TextAlign::Left, 1};
    TextRequest chinese{"Arial", 20, "猛张飞", 0, TextAlign::Left, 1};
    // Four letters of 11 points, 0.55 of the font size, make 44, and a line is 1.2 times the size,
    // 24. The Chinese characters below take the full 20 points each, so three make 60.
    EXPECT_EQ(backend.measureText(latin), Size(44, 24));
    EXPECT_EQ(backend.measureText(chinese), Size(60, 24));
    // At size 10 a four-letter word is 22 points wide. Two words pass the 30-point limit even
    // without the space, so each gets its own line: 3 x 12 = 36.
    TextRequest wrapped{"Arial", 10, "aaaa bbbb cccc", 30, TextAlign::Left, 1};
    EXPECT_EQ(backend.measureText(wrapped).height, 36.0f) << "three lines";
    TextRequest sharp = latin;
    sharp.pixelsPerPoint = 2;
    EXPECT_EQ(backend.measureText(sharp), Size(88, 48));
}

TEST(HeadlessSound, CallsAreRecordedWithTheirVolumes) {
    EngineTestBench bench;
    AudioEngine& audio = bench.engine().getAudio();
    // Set before the music starts, so the recorded play call carries 0.5.
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic("audio/music/bg.mp3");
    audio.setEffectsVolume(2.0f);  // clamped
    const SoundId click = audio.playEffect("audio/common/Audio_Button_Click.mp3");
    audio.stopEffect(click);
    EXPECT_NE(click, 0u);
    const auto& calls = bench.backend().getSoundCalls();
    // Music, effect and stop make three; setting a volume adds no entry.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, HeadlessBackend::SoundCall::Kind::PlayMusic);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[1].volume, 1.0f);
    // Stopping the effect does not take it off the played list.
    EXPECT_EQ(bench.backend().getPlayedEffects().size(), 1u);
    EXPECT_NE(bench.backend().getPlayedEffects()[0].find("Audio_Button_Click.mp3"), std::string::npos);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(HeadlessDevice, VibrationsAreRecorded) {
    EngineTestBench bench;
    Device::vibrate(0.5);
    ASSERT_EQ(bench.backend().getVibrations().size(), 1u);
    EXPECT_DOUBLE_EQ(bench.backend().getVibrations()[0], 0.5);
}

TEST(HeadlessWindow, FullScreenRequestsThroughTheEngineAreRecordedInOrder) {
    EngineTestBench bench;
    Backend& backend = bench.engine().getBackend();
    EXPECT_TRUE(backend.setFullscreen(true));
    EXPECT_TRUE(backend.setFullscreen(false));
    EXPECT_EQ(bench.backend().getFullscreenCalls(), (std::vector<bool>{true, false}));
    EXPECT_EQ(bench.backend().getWindowPixelSize(), Size(854, 480)) << "the virtual window keeps its size";
    bench.backend().clearRecordings();
    EXPECT_TRUE(bench.backend().getFullscreenCalls().empty());
}

TEST(HeadlessScreenshot, IsRefused) {
    HeadlessBackend backend;
    EXPECT_FALSE(backend.saveScreenshot("/tmp/never-written.png"));
}

TEST(HeadlessTextures, AreFreedWithTheirLastOwner) {
    EngineTestBench bench;
    bench.writePng("x.png", 4, 4);
    Texture* texture = bench.engine().getTextureCache().addImage("x.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 1u);
    // The raw pointer from addImage does not count as an owner, so the texture goes here and must
    // not be used afterwards.
    bench.engine().getTextureCache().removeUnusedTextures();
    EXPECT_EQ(bench.backend().getLiveTextureCount(), 0u);
}

}  // namespace
