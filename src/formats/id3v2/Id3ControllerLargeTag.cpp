// A tag larger than the program holds in memory (a cover of hundreds of
// megabytes): its frames are taken one by one from the file, and a frame that
// would take the bytes held past the limit is left out, its first bytes kept
// to say what it was. The texts of such a tag show; the tag is not written.
#include <algorithm>

#include "formats/id3v2/Id3Controller.h"
#include "formats/io/BinaryText.h"
#include "formats/io/ByteSource.h"

namespace sv {
namespace {

constexpr size_t kLeftOutHeadBytes = 1024;
// A tag of countless frames past the limit ends the walk there, so that what
// is kept of them stays small too.
constexpr size_t kMostLeftOutFrames = 256;

bool isIDCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A frame may end at `position`: the tag ends there, or its padding or
// another frame's ID begins.
bool endsAFrameAt(const ByteSource& source, uint64_t position, uint64_t end) {
    if (position == end)
        return true;
    if (position + 4 > end)
        return false;
    const std::string id = source.read(position, 4);
    return id.size() == 4 && (std::all_of(id.begin(), id.end(), isIDCharacter) ||
                              std::all_of(id.begin(), id.end(), [](char c) { return c == '\0'; }));
}

// The content size of the frame whose header starts at `at`.
uint64_t frameSizeAt(const ByteSource& source, uint64_t at, const std::string& header, TJvID3Version version,
                     uint64_t end) {
    if (version == ive2_2)
        return readBE32(std::string(1, '\0') + header.substr(3, 3), 0);
    const uint32_t plain = readBE32(header, 4);
    if (version == ive2_3)
        return plain;
    // Some writers store the plain sizes of version 2.3 in 2.4 frames.
    const uint32_t synchsafe = readSyncsafe32(header, 4);
    const uint64_t content = at + header.size();
    if (synchsafe != plain && !endsAFrameAt(source, content + synchsafe, end) &&
        endsAFrameAt(source, content + plain, end))
        return plain;
    return synchsafe;
}

}  // namespace

void TJvID3Controller::ReadInPartBecause(const std::string& reason) {
    if (FPartReason.empty())
        FPartReason = reason;
    FReadInPart = true;
}

bool TJvID3Controller::LoadLargeBody(const ByteSource& source, uint64_t bodySize, uint64_t limit) {
    TJvID3Stream& stream = Stream();
    stream.SetSize(0);
    stream.Seek(0);
    bool whole = true;
    const TJvID3Version version = GetVersion();
    const uint64_t end = kID3TagHeaderSize + bodySize;
    uint64_t at = kID3TagHeaderSize;
    const auto copy = [&](uint64_t count) {
        const std::string bytes = source.read(at, static_cast<size_t>(count));
        stream.Write(bytes.data(), bytes.size());
    };
    if (FHeader.Flags.Contains(hfExtendedHeader) && version != ive2_2) {
        const std::string sizeField = source.read(at, 4);
        if (sizeField.size() == 4) {
            const uint64_t size =
                version == ive2_3 ? uint64_t{4} + readBE32(sizeField, 0) : readSyncsafe32(sizeField, 0);
            const uint64_t count = std::min(size, end - at);
            if (count > limit)
                return false;
            copy(count);
            at += count;
        }
    }
    const size_t headerSize = version == ive2_2 ? 6 : 10;
    const size_t idLength = version == ive2_2 ? 3 : 4;
    while (at + headerSize <= end) {
        const std::string header = source.read(at, headerSize);
        if (header.size() < headerSize ||
            !std::all_of(header.begin(), header.begin() + static_cast<ptrdiff_t>(idLength), isIDCharacter))
            break;  // the padding, or bytes no frame list holds
        const uint64_t total = headerSize + frameSizeAt(source, at, header, version, end);
        if (total > end - at || stream.Size() + total <= limit) {
            // A frame cut off by the tag's end is read as far as it goes.
            const uint64_t count = std::min(total, end - at);
            if (stream.Size() + count > limit) {
                whole = false;
                break;
            }
            copy(count);
            at += count;
            continue;
        }
        if (FLeftOut.size() == kMostLeftOutFrames) {
            whole = false;
            break;
        }
        const uint64_t size = total - headerSize;
        FLeftOut.push_back(
            {header.substr(0, idLength), size,
             source.read(at + headerSize, static_cast<size_t>(std::min<uint64_t>(size, kLeftOutHeadBytes)))});
        at += total;
    }
    stream.Seek(0);
    return whole && FLeftOut.empty();
}

}  // namespace sv
