#pragma once

// The three slider rows of the settings dialog.
enum class SettingType {
    Music = 0,
    Effect = 1,
    Speed = 2,
};
