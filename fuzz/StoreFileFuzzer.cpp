// Feeds the text of a store file to its reader. Whatever the reader accepts must survive a write
// and a second read unchanged, since every save rewrites the whole file from what was read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/store/StoreFileCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StoreFileCodec::ParseResult read = StoreFileCodec::decode(text);
    if (read.ok) {
        // Compared as text: a float read as NaN equals nothing, not even itself.
        const std::string written = StoreFileCodec::encode(read.values);
        const StoreFileCodec::ParseResult again = StoreFileCodec::decode(written);
        fuzzCheck(again.ok, "a written store file reads back");
        fuzzCheck(again.values.size() == read.values.size(), "a written store file keeps every key");
        fuzzCheck(StoreFileCodec::encode(again.values) == written,
                  "a written store file reads back the same");
    }

    std::string key;
    if (StoreFileCodec::decodeKey(text, key)) {
        std::string again;
        fuzzCheck(StoreFileCodec::decodeKey(StoreFileCodec::encodeKey(key), again) && again == key,
                  "an encoded key decodes to itself");
    }
    return 0;
}
