// A tag larger than the program holds in memory (a cover of hundreds of
// megabytes): its frames are taken one by one from the file, and a frame that
// would take the bytes held past the limit is left out, its first bytes kept
// to say what it was. The texts of such a tag show; the tag is not written.
#include <algorithm>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3FrameLayout.h"
#include "formats/io/BinaryText.h"
#include "formats/io/ByteSource.h"

namespace sv {
namespace {

constexpr size_t kLeftOutHeadBytes = 1024;
// A tag of countless frames past the limit ends the walk there, so that what
// is kept of them stays small too.
constexpr size_t kMostLeftOutFrames = 256;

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
    const auto readSource = [&](uint64_t position, size_t count) { return source.read(position, count); };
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
    const size_t headerSize = ID3FrameHeaderLength(version);
    const size_t idLength = ID3FrameIDLength(version);
    ID3FrameWalk walk(version, ID3PlainFrameSizes(version, at, end, readSource), at, end, readSource);
    while (const std::optional<ID3FrameSpan> span = walk.Next()) {
        at = span->at;
        const uint64_t total = span->contentEnd - at;
        if (!span->validID || span->cutOff || stream.Size() + total <= limit) {
            // As the frame list reads it: a frame whose ID is not valid, and
            // one cut off by the tag's end, are kept as far as they go.
            if (stream.Size() + total > limit) {
                whole = false;
                break;
            }
            copy(total);
            continue;
        }
        if (FLeftOut.size() == kMostLeftOutFrames) {
            whole = false;
            break;
        }
        const uint64_t size = total - headerSize;
        FLeftOut.push_back(
            {source.read(at, idLength), size,
             source.read(at + headerSize, static_cast<size_t>(std::min<uint64_t>(size, kLeftOutHeadBytes)))});
    }
    if (!walk.UnsplittableID().empty()) {
        ReadInPartBecause(ID3UnsplittableReason(walk.UnsplittableID()));
        whole = false;
    }
    stream.Seek(0);
    return whole && FLeftOut.empty();
}

}  // namespace sv
