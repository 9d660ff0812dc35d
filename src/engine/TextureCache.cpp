#include "engine/TextureCache.h"

#include "engine/Backend.h"
#include "engine/EngineLog.h"
#include "engine/FileLocator.h"

TextureCache::TextureCache(Backend& backend, const FileLocator& files) : backend_(backend), files_(files) {}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::addImage(std::string_view name) {
    if (auto found = textures_.find(name); found != textures_.end()) return found->second.get();
    if (name.empty()) {
        EngineLog::warn("texture", "empty picture name");
        return nullptr;
    }
    Size pixels;
    const TextureId id = backend_.loadTexture(files_.resolve(name), pixels);
    if (id == 0) {
        EngineLog::warn("texture", "cannot load picture \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto texture = makeRef<Texture>(&backend_, id, pixels, std::string(name));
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
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}
