#pragma once

// How drawn pixels combine with what is already on screen.
enum class BlendMode {
    Alpha,          // straight alpha: src*a + dst*(1-a)
    Additive,       // src*a + dst
    Premultiplied,  // src + dst*(1-a)
};
