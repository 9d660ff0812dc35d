#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Size.h"

class Backend;

// Backend-side name of a picture in video memory; 0 is "none".
using TextureId = std::uint32_t;

// A picture that the backend holds (loaded from a PNG, or rendered text). Its content size in
// design points is its pixel size over its pixels per point, so a picture drawn at twice the
// pixels for a large window covers the same part of the screen. Frees its backend picture when
// the last owner lets go. Main thread only.
class Texture : public Ref {
public:
    // Main thread. Wraps an already created backend picture of pixelSize, drawn at
    // pixelsPerPoint pixels per design point (<= 0 counts as 1); backend may be null (then
    // nothing is freed). The texture takes ownership of id.
    Texture(Backend* backend, TextureId id, Size pixelSize, std::string sourceName,
            float pixelsPerPoint = 1.0f);
    ~Texture() override;

    // Main thread. Backend name of the picture (0 after the backend went away). A released
    // picture is read again from its file first (0 when that fails, with the backend's log line).
    TextureId getId() const;
    // Main thread. Size in pixels of the backend picture.
    Size getPixelSize() const { return pixelSize_; }
    // Main thread. Size in design points: what sprites take as their size and cut frames from.
    Size getContentSize() const {
        return {pixelSize_.width / pixelsPerPoint_, pixelSize_.height / pixelsPerPoint_};
    }
    // Main thread. Pixels per design point of the picture (1 for the pictures made for the design
    // size, 2 for their large-window variants).
    float getPixelsPerPoint() const { return pixelsPerPoint_; }
    // Main thread. The asset name it was loaded from ("" for rendered text).
    const std::string& getSourceName() const { return sourceName_; }
    // Main thread. Puts another backend picture of the same content in place of this one (the
    // variant for another window scale) and frees the old one; everything that holds the
    // texture draws the new picture from then on. Takes ownership of id.
    void replacePicture(TextureId id, Size pixelSize, float pixelsPerPoint);
    // Main thread. The file (resolved path) the picture is read from again after a release, at
    // pixelsPerPoint; without one (rendered text) a texture is never released.
    void setReloadSource(std::string path, float pixelsPerPoint);
    // Main thread. Frees the decoded picture of a texture that has a reload source; its sizes
    // stay, and the next getId reads the file again. Nothing for others.
    void releasePicture();
    // Main thread. False while the picture is released.
    bool isPictureLoaded() const { return id_ != 0; }
    // Main thread. Every texture made so far forgets its backend (the engine that owns the
    // backend is going away; textures still held elsewhere then free nothing).
    static void detachAllFromBackends();
    // Main thread. A count that moves whenever some texture's picture changes (its id or its
    // sizes: replaced, released, read again). What a node worked out from a texture (its id,
    // texture coordinates) holds while the count stays where it was then.
    static std::uint64_t getPictureGeneration() { return pictureGeneration_; }

private:
    void freePicture();
    static void notePictureChanged() { ++pictureGeneration_; }
    static inline std::uint64_t pictureGeneration_ = 0;

    void reloadPicture() const;

    Backend* backend_;
    // The picture may be read again inside a const getId (drawing takes textures as const).
    mutable TextureId id_;
    mutable Size pixelSize_;
    std::string sourceName_;
    mutable float pixelsPerPoint_;
    std::uint64_t epoch_;
    mutable std::string reloadPath_;
    float reloadPixelsPerPoint_ = 1.0f;
};
