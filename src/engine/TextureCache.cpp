/*
 * Keeps two maps of shared pictures: files by asset name, and rendered texts by what shapes their
 * pixels. The map's own reference counts as one, so a count of 1 marks an entry nobody else holds,
 * and the sweeps rely on that. File pictures can also give up their pixels while their texture
 * stays in the map, to be read again from the path chosen here. A scale change reloads files in
 * place, while texts of the old scale are dropped as they are let go.
 */
#include "engine/TextureCache.h"

#include <filesystem>
#include <system_error>
#include <tuple>

#include "engine/Backend.h"
#include "engine/EngineLog.h"
#include "engine/FileLocator.h"

namespace {

// Unheld text pictures are swept once the cache has grown past this many, or past twice what
// the last sweep left: a few kept for texts that come back, the cost spread over many adds.
constexpr std::size_t kTextsBeforeSweep = 64;

// A scale of exactly 1.875 still gives 1.
int variantScaleFor(float pixelsPerPoint) {
    return pixelsPerPoint > TextureCache::kLargestScaleForSinglePixels ? 2 : 1;
}

}  // namespace

// Every field has to take part, or two requests that render differently would share one picture.
bool TextureCache::TextKey::operator<(const TextKey& other) const {
    return std::tie(fontSize, wrapWidth, pixelsPerPoint, align, fontName, text) <
           std::tie(other.fontSize, other.wrapWidth, other.pixelsPerPoint, other.align, other.fontName,
                    other.text);
}

TextureCache::TextureCache(Backend& backend, const FileLocator& files) : backend_(backend), files_(files) {}

TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::variantName(std::string_view name, int scale) {
    if (scale <= 1) return std::string(name);
    const std::filesystem::path path{std::string(name)};
    std::filesystem::path scaled = path;
    scaled.replace_filename(path.stem().string() + "@" + std::to_string(scale) + "x" +
                            path.extension().string());
    return scaled.generic_string();
}

std::pair<std::string, int> TextureCache::chooseFile(std::string_view name) const {
    if (variantScale_ > 1) {
        std::string path = files_.resolve(variantName(name, variantScale_));
        std::error_code error;
        // The overload with an error code reports a missing file as false instead of throwing, and
        // the plain file is then used at scale 1.
        if (std::filesystem::is_regular_file(path, error)) return {path, variantScale_};
    }
    return {files_.resolve(name), 1};
}

Texture* TextureCache::addImage(std::string_view name) {
    // A hit returns the texture even while its picture is released; asking for its id reads the
    // file again.
    if (auto found = textures_.find(name); found != textures_.end()) return found->second.get();
    if (name.empty()) {
        EngineLog::warn("texture", "empty picture name");
        return nullptr;
    }
    const auto [path, scale] = chooseFile(name);
    Size pixels;
    const TextureId id = backend_.loadTexture(path, pixels);
    if (id == 0) {
        EngineLog::warn("texture", "cannot load picture \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto texture = makeRef<Texture>(&backend_, id, pixels, std::string(name), static_cast<float>(scale));
    texture->setReloadSource(path, static_cast<float>(scale));
    Texture* raw = texture.get();
    textures_.emplace(std::string(name), std::move(texture));
    return raw;
}

Texture* TextureCache::getTextureForKey(std::string_view name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            // unusedSince_ is keyed by address, so its entry goes before the texture is freed; a
            // new texture at the same address would otherwise inherit the old idle time.
            unusedSince_.erase(it->second.get());
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    removeUnusedTexts();
}

// Textures held elsewhere live on but are no longer found, so asking for the same name loads a
// second one.
void TextureCache::removeAllTextures() {
    unusedSince_.clear();
    textures_.clear();
    texts_.clear();
    textsAfterLastSweep_ = 0;
    otherScaleTexts_ = false;
}

void TextureCache::setWindowScale(float pixelsPerPoint) {
    const int scale = variantScaleFor(pixelsPerPoint);
    if (scale == variantScale_) return;
    // Stored before the reload because chooseFile reads it.
    variantScale_ = scale;
    reloadForVariantScale();
    removeUnusedTexts();
}

double TextureCache::releaseUnusedPictures(const std::map<const Texture*, long>& heldByCachedFrames,
                                           double now) {
    double nextRelease = -1.0;
    for (auto& [name, texture] : textures_) {
        if (!texture->isPictureLoaded()) continue;
        auto frames = heldByCachedFrames.find(texture.get());
        // The texture cache's own hold is the 1. With three cached frames nobody uses, the limit
        // is 4; once a sprite takes one of them the limit is 3 while the reference count is still
        // 4, so the picture is in use.
        const long cachedHolders = 1 + (frames == heldByCachedFrames.end() ? 0 : frames->second);
        if (texture->getReferenceCount() > cachedHolders) {
            unusedSince_.erase(texture.get());
            continue;
        }
        // The first idle sighting is kept: seen idle at 10.0, the picture has 0.5 left at 12.5 and
        // is released at 13.0.
        const double since = unusedSince_.try_emplace(texture.get(), now).first->second;
        const double left = since + kSecondsKeptUnused - now;
        if (left <= 0.0) {
            texture->releasePicture();
            unusedSince_.erase(texture.get());
        } else if (nextRelease < 0.0 || left < nextRelease) {
            nextRelease = left;
        }
    }
    return nextRelease;
}

std::size_t TextureCache::getDecodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, texture] : textures_) {
        if (!texture->isPictureLoaded()) continue;
        const Size pixels = texture->getPixelSize();
        bytes += static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
    }
    return bytes;
}

void TextureCache::reloadForVariantScale() {
    for (auto& [name, texture] : textures_) {
        const auto [path, scale] = chooseFile(name);
        if (!texture->isPictureLoaded()) {
            texture->setReloadSource(path, static_cast<float>(scale));  // read when next drawn
            continue;
        }
        if (static_cast<float>(scale) == texture->getPixelsPerPoint()) continue;
        Size pixels;
        const TextureId id = backend_.loadTexture(path, pixels);
        // The picture in use stays when the other one cannot be read.
        if (id == 0) continue;
        texture->replacePicture(id, pixels, static_cast<float>(scale));
        // Changed only once the load worked, so after a failure the reload path still belongs to
        // the picture in use.
        texture->setReloadSource(path, static_cast<float>(scale));
    }
}

RefPtr<Texture> TextureCache::addText(const TextRequest& request) {
    if (request.text.empty()) return nullptr;
    // A new scale makes the texts cached so far possible leftovers; the flag keeps the sweep below
    // running on each call until none of another scale is left.
    if (request.pixelsPerPoint != textScale_) {
        textScale_ = request.pixelsPerPoint;
        otherScaleTexts_ = !texts_.empty();
    }
    if (otherScaleTexts_) removeUnusedTextsOfOtherScales();
    TextKey key{request.fontName,  request.text,           request.fontSize,
                request.wrapWidth, request.pixelsPerPoint, static_cast<int>(request.align)};
    if (auto found = texts_.find(key); found != texts_.end()) return found->second;
    // A sweep that left 50 texts puts the next one at 100; one that left 10, at 64.
    if (texts_.size() >= kTextsBeforeSweep && texts_.size() >= 2 * textsAfterLastSweep_) removeUnusedTexts();
    Size pixels;
    const TextureId id = backend_.renderText(request, pixels);
    if (id == 0) return nullptr;
    auto texture = makeRef<Texture>(&backend_, id, pixels, std::string(), request.pixelsPerPoint);
    texts_.emplace(std::move(key), texture);
    return texture;
}

void TextureCache::removeUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = texts_.erase(it);
        else
            ++it;
    }
    textsAfterLastSweep_ = texts_.size();
}

// After the window's scale changed, labels drop their old pictures one by one as they draw at
// the new scale; each is released as soon as it is let go, not kept until a later sweep.
void TextureCache::removeUnusedTextsOfOtherScales() {
    bool otherScaleHeld = false;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Texts at the current scale stay even when unheld; the regular sweep deals with those.
        if (it->second->getPixelsPerPoint() == textScale_) {
            ++it;
        } else if (it->second->getReferenceCount() == 1) {
            it = texts_.erase(it);
        } else {
            otherScaleHeld = true;
            ++it;
        }
    }
    otherScaleTexts_ = otherScaleHeld;
}
