#pragma once

// Every key the game keeps in the key-value store, with the defaults its readers pass.
// Readers differ in their defaults on purpose (a fresh home screen reads the balance as 0 so it
// can grant the starting gold; labels read 1000); each default is named after its reader.
namespace StoredKeys {

// The player's gold balance (int); never negative.
inline constexpr const char* kTotalScore = "TotalScore";
inline constexpr int kTotalScoreDefaultHomeInit = 0;
inline constexpr int kTotalScoreDefaultHomeLabel = 1000;
inline constexpr int kTotalScoreDefaultRoomEntry = 0;
inline constexpr int kTotalScoreDefaultSignIn = 5000;
inline constexpr int kTotalScoreDefaultTablePortrait = 1000;
inline constexpr int kTotalScoreDefaultSettlement = 1000;
// Written by the home screen when it reads exactly 0.
inline constexpr int kTotalScoreRefill = 10000;

// Background-music volume (float, 0..1).
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr float kMusicVolumeDefault = 1.0f;

// Sound-effect volume (float, 0..1).
inline constexpr const char* kEffectVolume = "EffectVolume";
inline constexpr float kEffectVolumeDefault = 1.0f;

// Play-speed setting of the settings dialog (float).
inline constexpr const char* kShotCardSpeed = "ShotCardSpeed";
inline constexpr float kShotCardSpeedDefault = 0.5f;

// How the three computer seats play (int): 0 classic (普通), 1 expert (高手). Any other value
// reads as classic.
inline constexpr const char* kComputerLevel = "ComputerLevel";
inline constexpr int kComputerLevelClassic = 0;
inline constexpr int kComputerLevelExpert = 1;
inline constexpr int kComputerLevelDefault = kComputerLevelClassic;

// Vibration enabled (bool).
inline constexpr const char* kVibrate = "Vibrate";
inline constexpr bool kVibrateDefault = true;

// Moment of the last daily sign-in (double, whole seconds since the Unix epoch).
inline constexpr const char* kSignTime = "SignTime";
inline constexpr double kSignTimeDefault = 0.0;

// Consecutive days signed in so far (int).
inline constexpr const char* kSignCount = "SignCount";
inline constexpr int kSignCountDefault = 0;

// The user agreement and privacy notice were accepted (bool); never set back to false.
inline constexpr const char* kIsUserAgreed = "isUserAgreed";
inline constexpr bool kIsUserAgreedDefault = false;

// Wins counted toward the remote limit "ratetimes" (int).
inline constexpr const char* kWinGameNum = "win_game_num";
inline constexpr int kWinGameNumDefault = 0;

// The window as the player left it: its size as a window, in pixels (int; 0 = never stored),
// and whether it filled the screen (bool).
inline constexpr const char* kWindowWidth = "WindowWidth";
inline constexpr const char* kWindowHeight = "WindowHeight";
inline constexpr int kWindowSizeDefault = 0;
inline constexpr const char* kFullscreen = "Fullscreen";
inline constexpr bool kFullscreenDefault = false;

}  // namespace StoredKeys
