/*
 * Joins relative asset names to a root folder and reads whole files as bytes.
 */
#include "engine/FileLocator.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

void FileLocator::setAssetRoot(std::string root) {
    root_ = std::move(root);
}

std::string FileLocator::resolve(std::string_view name) const {
    std::filesystem::path path{std::string(name)};
    // With no root, a relative name stays relative to the current folder.
    if (path.is_absolute() || root_.empty()) return path.string();
    return (std::filesystem::path(root_) / path).string();
}

bool FileLocator::readWholeFile(std::string_view name, std::string& out) const {
    std::ifstream in(resolve(name), std::ios::binary);
    if (!in) return false;
    // Read into a local first, so a failure leaves out unchanged.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    out = std::move(bytes);
    return true;
}
