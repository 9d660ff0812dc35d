#pragma once

#include <string>
#include <string_view>

// Turns the asset names the game uses ("images/card.png") into file paths under the asset
// folder. Main thread (set the root before the first load).
class FileLocator {
public:
    // Main thread. Sets the folder that relative names are looked up in ("" = current folder).
    void setAssetRoot(std::string root);
    // Main thread. The folder set by setAssetRoot.
    const std::string& getAssetRoot() const { return root_; }
    // Main thread. Full path for name: absolute names are kept, relative ones joined to the root.
    std::string resolve(std::string_view name) const;
    // Main thread. The whole file as bytes; false (and out untouched) when unreadable.
    bool readWholeFile(std::string_view name, std::string& out) const;

private:
    std::string root_;
};
