#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ManifestFile {
    std::string path;  // relative to the assets folder
    std::string kind;  // png, mp3 or plist
    int width = -1;    // pictures only
    int height = -1;
};

// A picture drawn again at scale times the pixels, for large windows.
struct ManifestVariant {
    std::string picture;  // the plain picture (a file, or a sheet's texture)
    std::string scaled;   // its variant
    int scale = 0;
};

struct ManifestFrame {
    std::string plist;
    std::string name;
    int width = 0;
    int height = 0;
};

// The generator's list of every asset file, sprite sheet and sprite frame.
class AssetManifest {
public:
    // Lines "file <path> <kind> [<w>x<h>]", "sheet <plist> <texture>" and
    // "frame <plist> <name> <w>x<h>" and "variant <picture> <scaled picture> <scale>"; '#' starts a
    // comment line. Nothing on a malformed line.
    static std::optional<AssetManifest> parse(std::string_view text, std::string* error);

    const std::vector<ManifestFile>& files() const { return files_; }
    const std::map<std::string, std::string>& sheets() const { return sheets_; }  // plist -> texture
    const std::vector<ManifestFrame>& frames() const { return frames_; }
    const std::vector<ManifestVariant>& variants() const { return variants_; }

    bool hasFile(const std::string& path) const { return paths_.count(path) != 0; }
    // The frame of that name in any sheet, or null.
    const ManifestFrame* findFrame(const std::string& name) const;

private:
    std::vector<ManifestFile> files_;
    std::map<std::string, std::string> sheets_;
    std::vector<ManifestFrame> frames_;
    std::vector<ManifestVariant> variants_;
    std::set<std::string> paths_;
    std::map<std::string, std::size_t> frameIndex_;
};
