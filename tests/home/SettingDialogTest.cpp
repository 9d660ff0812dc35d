/*
 * Drives the settings dialog through real taps and drags from a running home screen, then compares
 * what it shows with the audio engine, the managers and the store. Volumes reach the audio while
 * the slider moves but are stored on close; the speed waits for the close altogether; the
 * vibration and computer-level boxes are stored at the tap. A test opens the dialog, acts and
 * closes it, and may then rebuild the home screen to prove that a value came back from the file. A
 * dialog pointer is used only until its close, and every reopening fetches a new one.
 */
#include "home/SettingDialog.h"

#include <gtest/gtest.h>

#include "HomeTestBench.h"
#include "engine/widgets/ControlCheckBox.h"
#include "engine/widgets/ControlSlider.h"
#include "engine/widgets/RichText.h"
#include "home/HomeLinks.h"
#include "profile/StoredKeys.h"

namespace {

class SettingDialogTest : public HomeTestBench {
protected:
    void SetUp() override {
        HomeTestBench::SetUp();
        runHome();
    }

    // Opens the dialog from the home screen's settings button and lets it grow to full size.
    SettingDialog* open() {
        // The button is picked by its place in the menu, so a new item in front of it would make
        // every test here tap the wrong thing.
        tap(homeLayer()->getSettingMenu()->getItems().at(0));
        settle(0.3);
        // Null when the tap opened nothing. Some tests assert on this before they use the pointer,
        // others rely on it.
        return findOnScene<SettingDialog>();
    }
    void close(SettingDialog* dialog) {
        tap(dialog->getCloseItem());
        // A fatal assertion needs a void function, and it leaves only this helper: the calling
        // test carries on after a failure here.
        ASSERT_EQ(findOnScene<SettingDialog>(), nullptr);
    }
    // A new home screen, as after a game, with the store read again from its file.
    void rebuildHome() {
        // The store has to be reopened before the screen is built, because the screen applies the
        // stored settings while it starts.
        openStore();
        runHome();
    }
    MenuItem* muteItem(SettingDialog* dialog, SettingType row) const {
        // Item 0 takes the row to 0 and item 1, used by fullItem, takes it to 100.
        return dialog->getVolumeMenu(row)->getItems().at(0);
    }
    MenuItem* fullItem(SettingDialog* dialog, SettingType row) const {
        return dialog->getVolumeMenu(row)->getItems().at(1);
    }
    // Puts a finger on the middle of a slider's track and drags it to the fraction 0..1 of it.
    void dragSlider(ControlSlider* slider, float fraction) {
        const Size size = slider->getContentSize();
        const Vec2 from = slider->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        // The drag starts at the middle of the track wherever the thumb is. With a width of 200
        // and a fraction of 0.3 the finger goes from x = 100 to x = 60.
        const Vec2 to = slider->convertToWorldSpace(Vec2(size.width * fraction, size.height / 2));
        drag(from, to);
    }
    // True only if the slider and both buttons are enabled. A false result therefore means at
    // least one is disabled, which is why the mute test also checks the three one by one.
    bool rowEnabled(SettingDialog* dialog, SettingType row) const {
        return dialog->getSlider(row)->isEnabled() && muteItem(dialog, row)->isEnabled() &&
               fullItem(dialog, row)->isEnabled();
    }
};

TEST_F(SettingDialogTest, FreshInstallOpensAtFullVolumeHalfSpeedNothingTicked) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Sliders count from 0 to 100, while the audio, the speed and the store use 0 to 1.
    EXPECT_FLOAT_EQ(dialog->getSlider(SettingType::Music)->getValue(), 100.0f);
    EXPECT_FLOAT_EQ(dialog->getSlider(SettingType::Effect)->getValue(), 100.0f);
    EXPECT_FLOAT_EQ(dialog->getSlider(SettingType::Speed)->getValue(), 50.0f);
    // This box is ticked when vibration is off, so an empty box means that vibration is on.
    EXPECT_FALSE(dialog->getVibrateCheckBox()->isChecked());
    EXPECT_FALSE(dialog->getMuteCheckBox()->isChecked());
    EXPECT_TRUE(rowEnabled(dialog, SettingType::Music));
    EXPECT_TRUE(rowEnabled(dialog, SettingType::Effect));
    // 0.8 is the panel's full size here, reached only because open() waits for the growth to end.
    EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 0.8f);
}

TEST_F(SettingDialogTest, SlidersActOnTheAudioAtOnceAndAreStoredOnClose) {
    SettingDialog* dialog = open();
    dragSlider(dialog->getSlider(SettingType::Music), 0.3f);
    // A drag lands only near its target, so the value actually reached is read once and used for
    // the exact comparisons that follow.
    const float music = dialog->getMusicVolume();
    EXPECT_NEAR(music, 0.3f, 0.05f);
    EXPECT_FLOAT_EQ(engine_->getAudio().getBackgroundMusicVolume(), music);
    dragSlider(dialog->getSlider(SettingType::Effect), 0.6f);
    const float effect = dialog->getEffectVolume();
    EXPECT_NEAR(effect, 0.6f, 0.05f);
    EXPECT_FLOAT_EQ(engine_->getAudio().getEffectsVolume(), effect);
    dragSlider(dialog->getSlider(SettingType::Speed), 1.0f);
    EXPECT_FLOAT_EQ(dialog->getSpeed(), 1.0f);
    // The speed waits for the close; nothing is stored before it.
    EXPECT_FLOAT_EQ(DDZPlayerMgr::getInstance()->getShotCardSpeed(), 0.5f);
    EXPECT_FALSE(store_->hasKey(StoredKeys::kMusicVolume));

    close(dialog);
    // The fallback of -1 is no possible volume or speed, so a missing key fails the comparison
    // instead of passing by luck.
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kMusicVolume, -1), music);
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kEffectVolume, -1), effect);
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kShotCardSpeed, -1), 1.0f);
    EXPECT_FLOAT_EQ(DDZPlayerMgr::getInstance()->getShotCardSpeed(), 1.0f);
    EXPECT_EQ(DDZPlayerMgr::getInstance()->getTurnPause().count(), 500);

    // The next home screen applies what was stored, and the dialog shows it again.
    engine_->getAudio().setBackgroundMusicVolume(1.0f);
    engine_->getAudio().setEffectsVolume(1.0f);
    DDZPlayerMgr::getInstance()->setShotCardSpeed(0.5f);
    // The live volumes and the speed have just been moved away from the stored values, so finding
    // those values again can only be the work of the new home screen.
    rebuildHome();
    EXPECT_FLOAT_EQ(engine_->getAudio().getBackgroundMusicVolume(), music);
    EXPECT_FLOAT_EQ(engine_->getAudio().getEffectsVolume(), effect);
    EXPECT_FLOAT_EQ(DDZPlayerMgr::getInstance()->getShotCardSpeed(), 1.0f);
    dialog = open();
    // The volume went from 0..100 to 0..1 and back, so a small rounding difference is allowed.
    EXPECT_NEAR(dialog->getSlider(SettingType::Music)->getValue(), music * 100, 0.01f);
    EXPECT_FLOAT_EQ(dialog->getSlider(SettingType::Speed)->getValue(), 100.0f);
}

TEST_F(SettingDialogTest, ClosingStoresAllThreeEvenWhenNothingChanged) {
    close(open());
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kMusicVolume, -1), 1.0f);
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kEffectVolume, -1), 1.0f);
    EXPECT_FLOAT_EQ(store_->getFloat(StoredKeys::kShotCardSpeed, -1), 0.5f);
    // One click for the tap that opened the dialog and one for the tap that closed it.
    EXPECT_GE(clickCount(), 2);
}

// One press of an end button: full chooses between the full and the mute button, and expected is
// on the slider's scale, so 100 means an audio volume of 1.0.
struct VolumeButtonCase {
    SettingType row;
    bool full;
    float expected;
};

// The fixture already derives from a test class, so only the parameter interface is added; this
// keeps open() and the row helpers available.
class VolumeButtonTest : public SettingDialogTest, public ::testing::WithParamInterface<VolumeButtonCase> {};

TEST_P(VolumeButtonTest, EndButtonsMoveTheirRowsSlider) {
    const VolumeButtonCase& c = GetParam();
    SettingDialog* dialog = open();
    // 40 differs from both ends, so each button has to move the slider. Left at its initial 100,
    // the full button would pass without doing anything.
    dialog->getSlider(c.row)->setValue(40.0f);
    tap(c.full ? fullItem(dialog, c.row) : muteItem(dialog, c.row));
    EXPECT_FLOAT_EQ(dialog->getSlider(c.row)->getValue(), c.expected);
    // Any row other than Music is read as Effect, so the cases must keep to these two rows.
    const float volume = c.row == SettingType::Music ? engine_->getAudio().getBackgroundMusicVolume()
                                                     : engine_->getAudio().getEffectsVolume();
    EXPECT_FLOAT_EQ(volume, c.expected / 100);
    // The other row keeps its value.
    const SettingType other = c.row == SettingType::Music ? SettingType::Effect : SettingType::Music;
    EXPECT_FLOAT_EQ(dialog->getSlider(other)->getValue(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Rows, VolumeButtonTest,
                         ::testing::Values(VolumeButtonCase{SettingType::Music, false, 0.0f},
                                           VolumeButtonCase{SettingType::Music, true, 100.0f},
                                           VolumeButtonCase{SettingType::Effect, false, 0.0f},
                                           VolumeButtonCase{SettingType::Effect, true, 100.0f}));

TEST_F(SettingDialogTest, MuteStopsTheSoundAndGreysTheVolumeRows) {
    // Without music playing at the start, the silence checked after the tap would prove nothing.
    ASSERT_TRUE(backend_->isMusicPlaying());
    SettingDialog* dialog = open();
    tap(dialog->getMuteCheckBox());
    DDZAudioMgr* audio = DDZAudioMgr::getInstance();
    EXPECT_TRUE(audio->getMuteEnable());
    EXPECT_FALSE(audio->getAudioEnable());
    EXPECT_FALSE(audio->getMusicEnable());
    EXPECT_FALSE(backend_->isMusicPlaying());
    for (SettingType row : {SettingType::Music, SettingType::Effect}) {
        EXPECT_FALSE(dialog->getSlider(row)->isEnabled());
        EXPECT_FALSE(muteItem(dialog, row)->isEnabled());
        EXPECT_FALSE(fullItem(dialog, row)->isEnabled());
        // 128 of 255 is about half opacity; unmuting has to bring back 255.
        EXPECT_EQ(dialog->getSlider(row)->getProgressSprite()->getOpacity(), 128);
    }
    // The speed row is not a volume row.
    EXPECT_TRUE(dialog->getSlider(SettingType::Speed)->isEnabled());
    // A greyed slider does not move under a finger.
    dragSlider(dialog->getSlider(SettingType::Music), 0.2f);
    EXPECT_FLOAT_EQ(dialog->getSlider(SettingType::Music)->getValue(), 100.0f);

    // The taps made so far are dropped from the record, so the zero below speaks of the close
    // button alone: muted, it makes no click.
    backend_->clearRecordings();
    close(dialog);
    EXPECT_EQ(clickCount(), 0);

    // Reopened later, the dialog still shows mute on and the rows disabled.
    dialog = open();
    EXPECT_TRUE(dialog->getMuteCheckBox()->isChecked());
    EXPECT_FALSE(rowEnabled(dialog, SettingType::Music));
    EXPECT_FALSE(rowEnabled(dialog, SettingType::Effect));

    // Unticking must restart the music and enable the rows in the open dialog, without a new home
    // screen.
    tap(dialog->getMuteCheckBox());
    EXPECT_TRUE(audio->getAudioEnable());
    EXPECT_TRUE(audio->getMusicEnable());
    EXPECT_TRUE(backend_->isMusicPlaying());
    EXPECT_TRUE(rowEnabled(dialog, SettingType::Music));
    EXPECT_EQ(dialog->getSlider(SettingType::Effect)->getProgressSprite()->getOpacity(), 255);
}

TEST_F(SettingDialogTest, VibrationBoxIsStoredAtOnceAndReadBackByTheNextHome) {
    SettingDialog* dialog = open();
    tap(dialog->getVibrateCheckBox());
    // The tap ticks the box, and ticked means vibration off.
    EXPECT_FALSE(DDZAudioMgr::getInstance()->getVibrateEnable());
    // The fallback is the opposite of the expected value, here and in the later check for true, so
    // only a stored value can pass.
    EXPECT_FALSE(store_->getBool(StoredKeys::kVibrate, true));
    // Turned on in memory only. The rebuilt home screen must turn it off again from the store.
    DDZAudioMgr::getInstance()->setVibrateEnable(true);
    rebuildHome();
    EXPECT_FALSE(DDZAudioMgr::getInstance()->getVibrateEnable());
    dialog = open();
    EXPECT_TRUE(dialog->getVibrateCheckBox()->isChecked());
    tap(dialog->getVibrateCheckBox());
    EXPECT_TRUE(store_->getBool(StoredKeys::kVibrate, false));
    EXPECT_TRUE(DDZAudioMgr::getInstance()->getVibrateEnable());
}

TEST_F(SettingDialogTest, TheComputerLevelRowStoresItsChoiceAtOnceAndShowsItAgain) {
    SettingDialog* dialog = open();
    ControlCheckBox* classic = dialog->getLevelCheckBox(PlayerLevel::Classic);
    ControlCheckBox* expert = dialog->getLevelCheckBox(PlayerLevel::Expert);
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(expert, nullptr);
    // A fresh install plays classic, and writes nothing until the player chooses.
    EXPECT_TRUE(classic->isChecked());
    EXPECT_FALSE(expert->isChecked());
    EXPECT_FALSE(store_->hasKey(StoredKeys::kComputerLevel));

    tap(expert);
    EXPECT_TRUE(expert->isChecked());
    EXPECT_FALSE(classic->isChecked());
    EXPECT_EQ(dialog->getComputerLevel(), PlayerLevel::Expert);
    // Checked before the close, since the choice is written by the tap itself.
    EXPECT_EQ(store_->getInt(StoredKeys::kComputerLevel, -1), StoredKeys::kComputerLevelExpert);
    // The chosen box does not untick itself: one of the two is always chosen.
    tap(expert);
    EXPECT_TRUE(expert->isChecked());
    EXPECT_FALSE(classic->isChecked());
    EXPECT_EQ(store_->getInt(StoredKeys::kComputerLevel, -1), StoredKeys::kComputerLevelExpert);

    close(dialog);
    // Reading the file again shows that the level outlives the screen, not just the dialog.
    rebuildHome();
    dialog = open();
    EXPECT_TRUE(dialog->getLevelCheckBox(PlayerLevel::Expert)->isChecked());
    EXPECT_FALSE(dialog->getLevelCheckBox(PlayerLevel::Classic)->isChecked());
    tap(dialog->getLevelCheckBox(PlayerLevel::Classic));
    EXPECT_EQ(store_->getInt(StoredKeys::kComputerLevel, -1), StoredKeys::kComputerLevelClassic);
    EXPECT_FALSE(dialog->getLevelCheckBox(PlayerLevel::Expert)->isChecked());
}

TEST_F(SettingDialogTest, LinksOpenTheTwoPages) {
    SettingDialog* dialog = open();
    RichText* links = dialog->getLinks();
    const std::vector<Rect> boxes = links->getLinkBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The output of the taps is captured and dropped. The capture must be ended after the loop, or
    // later output would be swallowed too.
    testing::internal::CaptureStdout();
    for (const Rect& box : boxes) tapAt(links->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
    testing::internal::GetCapturedStdout();
    // Comparing the whole list fixes the order of the pages and also rules out any further host
    // call.
    EXPECT_EQ(host_->calls,
              (std::vector<std::string>{std::string("openBrowser ") + HomeLinks::getAgreementUrl(),
                                        std::string("openBrowser ") + HomeLinks::getPrivacyUrl()}));
    EXPECT_NE(findOnScene<SettingDialog>(), nullptr);
}

// The volume buttons stand clear of the slider's ends: a tap at an end of the track moves the
// slider (no button click), a tap on a button's picture presses the button.
TEST_F(SettingDialogTest, TheSlidersEndsAreTheSlidersAndTheButtonsBeyondThem) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ControlSlider* slider = dialog->getSlider(SettingType::Music);
    const Size size = slider->getContentSize();
    struct Case {
        float x;  // in the slider's space
        float value;
        bool click;
    };
    const Case cases[] = {
        {size.width, 100.0f, false},
        {0.0f, 0.0f, false},
        {size.width + 15.0f, 100.0f, false},  // the thumb at 100 stands out of the track
        {size.width + 42.0f, 100.0f, true},   // the full-volume button's picture
        {-42.0f, 0.0f, true},                 // the mute-volume button's picture
    };
    for (const Case& c : cases) {
        slider->setValue(50.0f);
        // Right of the track the thumb must stand at 100 to be under the finger at width + 15. The
        // case at exactly the width is not beyond it, so it starts at 50 and has to move to 100.
        if (c.x > size.width) slider->setValue(100.0f);
        // Clicks add up over the cases, so each one is measured as a difference. At width + 42 the
        // slider already stands at 100, and only the click shows that the button was pressed.
        const int clicks = clickCount();
        tapAt(slider->convertToWorldSpace(Vec2(c.x, size.height / 2)));
        EXPECT_FLOAT_EQ(slider->getValue(), c.value) << c.x;
        EXPECT_EQ(clickCount() - clicks, c.click ? 1 : 0) << c.x;
    }
}

TEST_F(SettingDialogTest, TheDialogIsModal) {
    open();
    tap(homeLayer()->getRoomMenu()->getItems().at(0));
    // Gives a table time to appear, had the tap reached the room button under the dialog.
    settle();
    EXPECT_EQ(tablesBuilt_, 0);
    EXPECT_NE(findOnScene<SettingDialog>(), nullptr);
}

}  // namespace
