#include "formats/id3v2/frames/Id3WholeFields.h"

#include <algorithm>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3Stream.h"

namespace sv {
namespace {

constexpr size_t kLanguageLength = 3;

[[noreturn]] void tooShort() {
    ID3Error("Frame content too short for its fields");
}

// A text read stops at its terminator, consumed, or at the frame's end; only
// the first leaves the terminator's zero bytes just before the position.
void requireTerminator(const TJvID3Stream& stream, size_t read, size_t terminator) {
    const auto bytes = stream.Bytes();
    const size_t end = stream.Position();
    if (read < terminator || end > bytes.size() ||
        !std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(end - terminator),
                     bytes.begin() + static_cast<std::ptrdiff_t>(end), [](uint8_t b) { return b == 0; }))
        tooShort();
}

}  // namespace

void ReadWholeLanguage(TJvID3Stream& stream, std::string& language) {
    if (stream.ReadLanguage(language) != kLanguageLength)
        tooShort();
}

void ReadTerminatedEnc(TJvID3Stream& stream, TJvID3Encoding encoding, TJvID3StringPair& pair) {
    requireTerminator(stream, stream.ReadStringEnc(pair), TerminatorSize(encoding));
}

void ReadTerminatedA(TJvID3Stream& stream, std::string& text) {
    requireTerminator(stream, stream.ReadStringA(text), 1);
}

void ReadWholeBytes(TJvID3Stream& stream, void* buffer, size_t count) {
    if (!stream.CanRead(count))
        tooShort();
    stream.Read(buffer, count);
}

}  // namespace sv
