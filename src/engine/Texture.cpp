#include "engine/Texture.h"

#include "engine/Backend.h"

namespace {
// Raised when an engine goes away; textures of an older epoch no longer reach their backend.
std::uint64_t backendEpoch = 0;
}  // namespace

Texture::Texture(Backend* backend, TextureId id, Size pixelSize, std::string sourceName)
    : backend_(backend),
      id_(id),
      pixelSize_(pixelSize),
      sourceName_(std::move(sourceName)),
      epoch_(backendEpoch) {}

Texture::~Texture() {
    if (backend_ && id_ != 0 && epoch_ == backendEpoch) backend_->unloadTexture(id_);
}

void Texture::detachAllFromBackends() {
    ++backendEpoch;
}
