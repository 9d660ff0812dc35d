/*
 * Turns the manifest text into lookup tables in one pass, line by line. Each line is split into
 * words, and its first word and word count choose the branch that checks and stores it. Lines may
 * refer only to what stands above them: a frame needs its sheet, and a variant needs both its
 * files. The first bad line ends the parse, and the half-filled manifest is dropped.
 */
#include "AssetManifest.h"

#include <charconv>
#include <sstream>

namespace {

// Any run of whitespace separates words, so a path or name with a space in it cannot be expressed.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// "<w>x<h>" with both parts positive.
bool parseDimensions(const std::string& text, int* width, int* height) {
    // Splits at the first x: "96x116" gives 96 and 116, while "4x4x4" fails because the second
    // part is not wholly a number.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto read = [](std::string_view s, int* out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
        // Comparing end with the end of the text refuses trailing characters, and ec reports a
        // missing or too large number.
        return ec == std::errc() && end == s.data() + s.size() && *out > 0;
    };
    return read(std::string_view(text).substr(0, x), width) &&
           read(std::string_view(text).substr(x + 1), height);
}

}  // namespace

std::optional<AssetManifest> AssetManifest::parse(std::string_view text, std::string* error) {
    AssetManifest manifest;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the time of
    // the call. Callers may pass a null error.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        auto words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (words[0] == "file" && (words.size() == 3 || words.size() == 4)) {
            ManifestFile file{words[1], words[2]};
            if (words.size() == 4 && !parseDimensions(words[3], &file.width, &file.height))
                return fail("bad size " + words[3]);
            // The set refuses a repeated path and later answers hasFile and the variant check.
            if (!manifest.paths_.insert(file.path).second) return fail("file listed twice: " + file.path);
            manifest.files_.push_back(file);
        } else if (words[0] == "sheet" && words.size() == 3) {
            if (!manifest.sheets_.emplace(words[1], words[2]).second) return fail("sheet listed twice");
        } else if (words[0] == "frame" && words.size() == 4) {
            ManifestFrame frame{words[1], words[2]};
            if (!parseDimensions(words[3], &frame.width, &frame.height)) return fail("bad size " + words[3]);
            if (!manifest.sheets_.count(frame.plist)) return fail("frame of an unlisted sheet");
            // A frame name must be unique across sheets: the game looks frames up by name alone.
            if (!manifest.frameIndex_.emplace(frame.name, manifest.frames_.size()).second)
                return fail("frame name used twice: " + frame.name);
            // Must follow the emplace above, which stored the size before this push as the index
            // of the new frame.
            manifest.frames_.push_back(frame);
        } else if (words[0] == "variant" && words.size() == 4) {
            ManifestVariant variant{words[1], words[2]};
            auto [end, ec] =
                std::from_chars(words[3].data(), words[3].data() + words[3].size(), variant.scale);
            // A scale of 1 is refused too, as the variant would be no larger than its picture.
            if (ec != std::errc() || end != words[3].data() + words[3].size() || variant.scale < 2)
                return fail("bad scale " + words[3]);
            if (!manifest.paths_.count(variant.picture) || !manifest.paths_.count(variant.scaled))
                return fail("variant of an unlisted file");
            manifest.variants_.push_back(variant);
        } else {
            return fail("unrecognised line");
        }
    }
    return manifest;
}

const ManifestFrame* AssetManifest::findFrame(const std::string& name) const {
    auto it = frameIndex_.find(name);
    // The index holds positions, not pointers, so it survives growth of frames_ and copies of the
    // manifest. The returned pointer lasts only as long as this manifest's frames.
    return it == frameIndex_.end() ? nullptr : &frames_[it->second];
}
