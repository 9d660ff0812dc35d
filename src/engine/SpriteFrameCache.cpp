/*
 * Turns sprite-sheet descriptions into named frames, those of one sheet sharing a texture. Loading
 * from a file only finds the text, the folder and a fallback picture name, then hands over to the
 * text loader, which parses, loads the picture through the texture cache and stores a frame for
 * each readable entry. A periodic pass counts the frames held by nobody else, so that the texture
 * cache can tell idle pictures from shown ones.
 */
#include "engine/SpriteFrameCache.h"

#include <filesystem>

#include "engine/EngineLog.h"
#include "engine/FileLocator.h"
#include "engine/PlistParser.h"
#include "engine/TextureCache.h"

namespace {

// A missing key and an empty value both come back as empty text, which is what lets the reader
// below try its second key name.
std::string textOf(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(key);
    return v ? v->getText() : std::string();
}

// Reads one frame description in either of the common key sets; false if it has no rect.
bool readFrameDescription(const PlistValue& description, Rect& rect, bool& rotated, Vec2& offset,
                          Size& source) {
    std::string rectText = textOf(description, "frame");
    if (rectText.empty()) rectText = textOf(description, "textureRect");
    if (!PlistParser::parseRect(rectText, rect)) return false;
    const PlistValue* rotatedValue = description.find("rotated");
    if (!rotatedValue) rotatedValue = description.find("textureRotated");
    rotated = rotatedValue && rotatedValue->asBool();
    std::string offsetText = textOf(description, "offset");
    if (offsetText.empty()) offsetText = textOf(description, "spriteOffset");
    if (!PlistParser::parsePoint(offsetText, offset)) offset = {};
    std::string sourceText = textOf(description, "sourceSize");
    if (sourceText.empty()) sourceText = textOf(description, "spriteSourceSize");
    if (!PlistParser::parseSize(sourceText, source)) source = rect.size;
    return true;
}

// "sheets" and "hero.png" give "sheets/hero.png"; an absolute name or an empty folder leaves the
// name as it is.
std::string joinFolder(std::string_view folder, const std::string& name) {
    if (folder.empty() || std::filesystem::path(name).is_absolute()) return name;
    return (std::filesystem::path(std::string(folder)) / name).generic_string();
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(TextureCache& textures, const FileLocator& files)
    : textures_(textures), files_(files) {}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistName) {
    std::string text;
    if (!files_.readWholeFile(plistName, text)) {
        EngineLog::warn("spriteframe", "cannot read sheet \"" + std::string(plistName) + "\"");
        return false;
    }
    const std::filesystem::path plistPath{std::string(plistName)};
    std::string folder = plistPath.parent_path().generic_string();
    // For "sheets/hero.plist" the folder is "sheets" and the fallback "hero.png"; the folder is
    // joined on later, so it is left off here.
    std::string fallbackTexture = plistPath.filename().replace_extension(".png").generic_string();
    return addSpriteFramesWithText(text, folder, fallbackTexture);
}

bool SpriteFrameCache::addSpriteFramesWithText(std::string_view plistText, std::string_view folderOfPlist,
                                               std::string_view textureName) {
    PlistValue root;
    std::string error;
    if (!PlistParser::parse(plistText, root, error)) {
        EngineLog::warn("spriteframe", "bad sheet description: " + error);
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDictionary()) {
        EngineLog::warn("spriteframe", "sheet description has no frames");
        return false;
    }
    std::string pictureName(textureName);
    if (const PlistValue* metadata = root.find("metadata")) {
        std::string named = textOf(*metadata, "textureFileName");
        if (named.empty()) named = textOf(*metadata, "realTextureFileName");
        if (!named.empty()) pictureName = named;
    }
    // Loaded before any frame is stored, so a missing picture leaves the frames already cached
    // untouched.
    Texture* texture = textures_.addImage(joinFolder(folderOfPlist, pictureName));
    if (!texture) return false;
    bool allRead = true;
    for (const auto& [name, description] : frames->getMembers()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size source;
        if (!readFrameDescription(description, rect, rotated, offset, source)) {
            EngineLog::warn("spriteframe", "frame \"" + name + "\" has no readable rectangle");
            // One bad entry does not stop the sheet: the others are still added, so a false result
            // can come with new frames in the map.
            allRead = false;
            continue;
        }
        frames_[name] = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
    }
    return allRead;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, std::string_view name) {
    if (!frame) return;
    frames_[std::string(name)] = std::move(frame);
}

// The pointer is borrowed: replacing the name or clearing the cache can free the frame unless the
// caller holds a reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        EngineLog::warn("spriteframe", "no frame \"" + std::string(name) + "\"");
        return nullptr;
    }
    return found->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(std::string_view name) const {
    return frames_.find(name) != frames_.end();
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
}

void SpriteFrameCache::releaseUnusedPictures(double now) {
    // The negative start value lets the first call through, and a clock that jumps back also leads
    // to a check. After a check at 10.0, a call at 10.3 returns here and one at 10.5 goes on.
    if (lastCheck_ >= 0.0 && now >= lastCheck_ && now - lastCheck_ < kSecondsBetweenChecks) return;
    lastCheck_ = now;
    // A frame only the cache holds keeps its texture alive but shows nothing.
    std::map<const Texture*, long> heldByCachedFrames;
    // A reference count of 1 is the map's own. A sheet with five cached frames, one of them on a
    // sprite, counts four for its texture.
    for (const auto& [name, frame] : frames_)
        if (frame->getReferenceCount() == 1 && frame->getTexture()) ++heldByCachedFrames[frame->getTexture()];
    textures_.releaseUnusedPictures(heldByCachedFrames, now);
}
