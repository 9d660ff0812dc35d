#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Size.h"

class Backend;

// Backend-side name of a picture in video memory; 0 is "none".
using TextureId = std::uint32_t;

// A picture that the backend holds (loaded from a PNG, or rendered text). Frees its backend
// picture when the last owner lets go. Main thread only.
class Texture : public Ref {
public:
    // Main thread. Wraps an already created backend picture of pixelSize; backend may be null
    // (then nothing is freed). The texture takes ownership of id.
    Texture(Backend* backend, TextureId id, Size pixelSize, std::string sourceName);
    ~Texture() override;

    // Main thread. Backend name of the picture (0 after the backend went away).
    TextureId getId() const { return id_; }
    // Main thread. Size in pixels; sprites use it as their size in design points.
    Size getPixelSize() const { return pixelSize_; }
    // Main thread. The asset name it was loaded from ("" for rendered text).
    const std::string& getSourceName() const { return sourceName_; }
    // Main thread. Every texture made so far forgets its backend (the engine that owns the
    // backend is going away; textures still held elsewhere then free nothing).
    static void detachAllFromBackends();

private:
    Backend* backend_;
    TextureId id_;
    Size pixelSize_;
    std::string sourceName_;
    std::uint64_t epoch_;
};
