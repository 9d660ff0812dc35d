/*
 * Ties a backend picture to the life of a Texture and lets it be dropped and read again on demand.
 * Each texture keeps the epoch it was made in; once that is past, it neither frees nor loads
 * through its backend pointer, which may dangle.
 */
#include "engine/Texture.h"

#include "engine/Backend.h"

namespace {
// Raised when an engine goes away; textures of an older epoch no longer reach their backend.
std::uint64_t backendEpoch = 0;

// Keeps getContentSize from dividing by zero; NaN fails the test and gives 1 too.
float positiveOrOne(float pixelsPerPoint) {
    return pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}
}  // namespace

Texture::Texture(Backend* backend, TextureId id, Size pixelSize, std::string sourceName, float pixelsPerPoint)
    : backend_(backend),
      id_(id),
      pixelSize_(pixelSize),
      sourceName_(std::move(sourceName)),
      pixelsPerPoint_(positiveOrOne(pixelsPerPoint)),
      epoch_(backendEpoch) {}

Texture::~Texture() {
    freePicture();
}

void Texture::freePicture() {
    // id_ keeps its value here, so a caller whose texture lives on must overwrite it, or the same
    // id would be unloaded twice.
    if (backend_ && id_ != 0 && epoch_ == backendEpoch) backend_->unloadTexture(id_);
}

void Texture::replacePicture(TextureId id, Size pixelSize, float pixelsPerPoint) {
    // Without this return, passing the current id would free the very picture being installed.
    if (id == id_) return;
    freePicture();
    id_ = id;
    pixelSize_ = pixelSize;
    pixelsPerPoint_ = positiveOrOne(pixelsPerPoint);
    notePictureChanged();
}

void Texture::setReloadSource(std::string path, float pixelsPerPoint) {
    reloadPath_ = std::move(path);
    reloadPixelsPerPoint_ = positiveOrOne(pixelsPerPoint);
}

void Texture::releasePicture() {
    if (reloadPath_.empty() || id_ == 0) return;
    freePicture();
    id_ = 0;
    notePictureChanged();
}

TextureId Texture::getId() const {
    if (id_ == 0 && !reloadPath_.empty()) reloadPicture();
    return id_;
}

void Texture::reloadPicture() const {
    if (!backend_ || epoch_ != backendEpoch) return;
    Size pixels;
    const TextureId id = backend_->loadTexture(reloadPath_, pixels);
    if (id == 0) {
        reloadPath_.clear();  // one failure, one log line: not again at every frame
        return;
    }
    id_ = id;
    pixelSize_ = pixels;
    pixelsPerPoint_ = reloadPixelsPerPoint_;
    notePictureChanged();
}

void Texture::detachAllFromBackends() {
    ++backendEpoch;
}
