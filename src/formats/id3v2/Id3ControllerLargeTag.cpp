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
    const bool plainSizes = ID3PlainFrameSizes(version, at, end, readSource);
    while (!ID3FramesEndAt(version, at, end, readSource)) {
        const std::string header = source.read(at, headerSize);
        if (header.size() < headerSize)
            break;
        uint64_t total = headerSize + ID3FrameContentSize(header, version, plainSizes);
        if (ID3FrameIDFormOf(std::string_view(header).substr(0, idLength)) == ID3FrameIDForm::Invalid) {
            // As the frame list reads it: kept where its size shows where it ends.
            const std::optional<uint64_t> next = ID3InvalidFrameEnd(version, plainSizes, at, end, readSource);
            if (!next) {
                ReadInPartBecause(ID3UnsplittableReason(header.substr(0, idLength)));
                whole = false;
                break;
            }
            total = *next - at;
        }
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
