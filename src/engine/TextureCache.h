#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/RefPtr.h"
#include "engine/TextRequest.h"
#include "engine/Texture.h"

class Backend;
class FileLocator;

// Pictures loaded from files, by asset name, kept until removed; and the pictures of rendered
// texts, shared by every label that shows the same text. A picture whose asset folder also
// holds a variant at twice the pixels ("images/card@2x.png" beside "images/card.png") is loaded
// from the variant while the window shows more than kLargestScaleForSinglePixels pixels per
// design point, and from the plain file otherwise: one of the two, never both. Main thread only.
class TextureCache {
public:
    // Pixels per design point up to which the plain pictures are used: they are drawn for the
    // design size and still look sharp at 1.25 times the default window (1280 px wide, 1.5
    // pixels per point); above it the 2x variants are.
    static constexpr float kLargestScaleForSinglePixels = 1.875f;

    // Main thread. Made by the engine.
    TextureCache(Backend& backend, const FileLocator& files);
    ~TextureCache();

    // Main thread. The texture of the PNG file name (or of its 2x variant, see above), loaded on
    // first use; the cache owns it (callers keep a RefPtr to hold it longer). Its content size
    // is the plain picture's size in either case. Null plus one "texture" log line if unreadable.
    Texture* addImage(std::string_view name);
    // Main thread. The cached texture of name, or null (no load, no log).
    Texture* getTextureForKey(std::string_view name) const;
    // Main thread. Drops every texture (pictures and texts) that nobody but the cache holds.
    void removeUnusedTextures();
    // Main thread. Drops the cache's hold on every texture.
    void removeAllTextures();
    // Main thread. Number of cached picture files (texts not counted).
    std::size_t getTextureCount() const { return textures_.size(); }

    // Seconds a picture stays decoded after the last node, frame in use or animation that shows
    // it lets go (or after its load, when nothing took it): long enough for a dialog closed and
    // opened again or a screen's transition; short enough that a screen holds only what it shows.
    static constexpr double kSecondsKeptUnused = 3.0;
    // Main thread. Frees the decoded pictures of the files that nothing but the caches has held
    // for kSecondsKeptUnused (clock: the backend's, in seconds); each is read again when next
    // drawn. heldByCachedFrames: how many of the frame cache's own frames, held by nobody else,
    // hold each texture. Returns the seconds until the next picture could be freed (< 0: none).
    double releaseUnusedPictures(const std::map<const Texture*, long>& heldByCachedFrames, double now);
    // Main thread. Bytes of the decoded file pictures held now (pixel sizes x 4).
    std::size_t getDecodedBytes() const;

    // Main thread. Tells the cache how many pixels the window shows per design point. When that
    // moves across kLargestScaleForSinglePixels, every cached picture that has a variant is
    // loaded again from the one that now suits, in place (holders keep their texture), and the
    // old one is freed; text pictures of another scale are released as their labels let go.
    void setWindowScale(float pixelsPerPoint);
    // Main thread. Pixels per point of the variant loaded now: 1 or 2.
    int getVariantScale() const { return variantScale_; }
    // Main thread. The asset name of name's variant at scale ("images/card@2x.png" for 2); name
    // itself for scale 1.
    static std::string variantName(std::string_view name, int scale);

    // Main thread. The picture of request's text, rendered at request.pixelsPerPoint and shared
    // by every caller asking for the same text, font, size, wrap width, alignment and scale (so a
    // text is laid out and rasterised once). The caller holds it; pictures nobody holds are
    // released from time to time. Null for an empty text or when the backend cannot render it.
    RefPtr<Texture> addText(const TextRequest& request);
    // Main thread. Number of text pictures cached (held or not yet released).
    std::size_t getTextCount() const { return texts_.size(); }

private:
    // The file to load for name at the current variant scale, and that scale.
    std::pair<std::string, int> chooseFile(std::string_view name) const;
    void reloadForVariantScale();
    void removeUnusedTexts();
    void removeUnusedTextsOfOtherScales();

    Backend& backend_;
    const FileLocator& files_;
    std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
    // Every field of a request that changes the pixels.
    struct TextKey {
        std::string fontName;
        std::string text;
        float fontSize;
        float wrapWidth;
        float pixelsPerPoint;
        int align;
        bool operator<(const TextKey& other) const;
    };
    std::map<TextKey, RefPtr<Texture>> texts_;
    std::map<const Texture*, double> unusedSince_;  // decoded pictures nothing shows, since when
    std::size_t textsAfterLastSweep_ = 0;
    float textScale_ = 0.0f;        // scale of the text pictures asked for last
    bool otherScaleTexts_ = false;  // some cached text pictures are of another scale
    int variantScale_ = 1;
};
