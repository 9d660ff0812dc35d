#pragma once

// Sounds shared by the home screens. Main thread only.
class HomeSounds {
public:
    static constexpr const char* kButtonClick = "audio/common/Audio_Button_Click.mp3";
    static constexpr const char* kGetGold = "audio/effect/Audio_Get_Gold.mp3";
    static constexpr const char* kHomeMusic = "audio/music/home_BG.mp3";

    // Plays the button click through the audio manager (every button handler starts with it).
    static void playClick();
};
