// Feeds one input line to the rules tool's query path, as quillmoor-rules does for each line of
// its standard input: JSON reading, the selection, analyze and decide queries, the answer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "InputLines.h"
#include "JsonReader.h"
#include "JsonWriter.h"
#include "QueryDispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The tool never hands a line its newline; the line reader takes that off (and a "\r").
    const std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() > InputLines::kMaxLineBytes) return 0;

    const std::string answer = QueryDispatcher::answerLine(line);
    const JsonReader::Result parsed = JsonReader::parse(answer);
    fuzzCheck(parsed.ok && parsed.value.isObject(), "every answer is one JSON object");
    fuzzCheck(answer.find('\n') == std::string::npos, "every answer is one line");

    // Whatever the reader accepts, the writer writes back as text the reader accepts again.
    const JsonReader::Result query = JsonReader::parse(line);
    if (query.ok) {
        const std::string written = JsonWriter::write(query.value);
        const JsonReader::Result again = JsonReader::parse(written);
        fuzzCheck(again.ok, "a parsed query written back parses again");
        fuzzCheck(JsonWriter::write(again.value) == written, "a written query reads back to the same text");
    }
    return 0;
}
