#pragma once

// Horizontal alignment of the lines of a text inside its box.
enum class TextAlign {
    Left,
    Center,
    Right,
};
