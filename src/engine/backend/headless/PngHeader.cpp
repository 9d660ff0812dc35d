/*
 * Gets a picture's size from the first 24 bytes of its file. readSize fetches those bytes and
 * hands them to readSizeFromBytes, which checks the signature and chunk type before it reads the
 * two numbers. On any failure size is left as it was.
 */
#include "engine/backend/headless/PngHeader.h"

#include <cstdint>
#include <fstream>

namespace {

std::uint32_t readBigEndian(std::string_view bytes, std::size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits. The bytes 00 00 03 56 give 854. The caller must make sure that four bytes exist
    // from at.
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// PNG limits a dimension to 2^31 - 1; anything beyond is a damaged file.
constexpr std::uint32_t kLargestDimension = 0x7fffffffu;

}  // namespace

bool PngHeader::readSizeFromBytes(std::string_view bytes, Size& size) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The height field ends at byte 24, so this one check covers all the reads below.
    if (bytes.size() < 24) return false;
    if (bytes.substr(0, 8) != std::string_view(kSignature, 8)) return false;
    if (bytes.substr(12, 4) != "IHDR") return false;
    const std::uint32_t width = readBigEndian(bytes, 16);
    const std::uint32_t height = readBigEndian(bytes, 20);
    if (width == 0 || height == 0 || width > kLargestDimension || height > kLargestDimension) return false;
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

bool PngHeader::readSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char head[24];
    in.read(head, sizeof head);
    // A file shorter than the header fails here, before unread parts of the buffer are used.
    if (in.gcount() != static_cast<std::streamsize>(sizeof head)) return false;
    return readSizeFromBytes(std::string_view(head, sizeof head), size);
}
