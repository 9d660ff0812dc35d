#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/RefPtr.h"
#include "engine/Texture.h"

class Backend;
class FileLocator;

// Pictures loaded from files, by asset name, kept until removed. Main thread only.
class TextureCache {
public:
    // Main thread. Made by the engine.
    TextureCache(Backend& backend, const FileLocator& files);
    ~TextureCache();

    // Main thread. The texture of the PNG file name, loaded on first use; the cache owns it
    // (callers keep a RefPtr to hold it longer). Null plus one "texture" log line if unreadable.
    Texture* addImage(std::string_view name);
    // Main thread. The cached texture of name, or null (no load, no log).
    Texture* getTextureForKey(std::string_view name) const;
    // Main thread. Drops every texture that nobody but the cache holds.
    void removeUnusedTextures();
    // Main thread. Drops the cache's hold on every texture.
    void removeAllTextures();
    // Main thread. Number of cached textures.
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    Backend& backend_;
    const FileLocator& files_;
    std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
};
