#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

class FileLocator;
class TextureCache;

// Sprite frames by name, filled from sprite-sheet descriptions (plist: "frames" dictionary with
// frame/offset/rotated/sourceSize or textureRect/spriteOffset/textureRotated/spriteSourceSize,
// "metadata" textureFileName beside the plist). Main thread only.
class SpriteFrameCache {
public:
    // Main thread. Made by the engine.
    SpriteFrameCache(TextureCache& textures, const FileLocator& files);

    // Main thread. Adds every frame of the sheet plistName; its texture comes from the metadata
    // (or the plist name with .png). False plus one "spriteframe" log line when unreadable;
    // frames already present under the same name are replaced.
    bool addSpriteFramesWithFile(std::string_view plistName);
    // Main thread. Same from the text of a plist; textureName is the picture to cut from
    // (the metadata's name wins when present; relative to folderOfPlist).
    bool addSpriteFramesWithText(std::string_view plistText, std::string_view folderOfPlist,
                                 std::string_view textureName);
    // Main thread. Adds or replaces one frame under name.
    void addSpriteFrame(RefPtr<SpriteFrame> frame, std::string_view name);
    // Main thread. The frame called name (owned by the cache), or null plus one log line.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    // Main thread. True when name is cached (no log).
    bool hasSpriteFrame(std::string_view name) const;
    // Main thread. Drops every frame.
    void removeAllSpriteFrames();
    // Main thread. Number of frames.
    std::size_t getFrameCount() const { return frames_.size(); }

    // Main thread. Frees the decoded pictures that no node, animation or frame in use has shown
    // for a while (TextureCache::kSecondsKeptUnused); the frames stay, and a picture is read
    // again when a sprite next draws from it. Looks at most every kSecondsBetweenChecks of now
    // (the backend's clock, seconds), so calling it every frame costs nearly nothing.
    void releaseUnusedPictures(double now);
    static constexpr double kSecondsBetweenChecks = 0.5;

private:
    TextureCache& textures_;
    const FileLocator& files_;
    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    double lastCheck_ = -1.0;
};
