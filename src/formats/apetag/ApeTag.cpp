#include "formats/apetag/ApeTag.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "formats/id3v1/Lyrics3Block.h"
#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

constexpr char TagID[] = "APETAGEX";
constexpr size_t FooterSize = 32;
constexpr size_t ID3v1Size = 128;
constexpr uint32_t TagVersion = 2000;
constexpr uint32_t FlagHasHeader = 0x80000000u;
constexpr uint32_t FlagIsHeader = 0x20000000u;
// Value length and item flags, then at least a one-byte key and its NUL.
constexpr size_t SmallestItem = 10;

bool hasTagID(const char* bytes) {
    return std::memcmp(bytes, TagID, 8) == 0;
}

bool footerEndsAt(const ByteSource& source, uint64_t end) {
    return end >= FooterSize && source.read(end - FooterSize, 8) == TagID;
}

// Bytes of the file that the tag occupies before any ID3v1 tag, header included.
// Refuses a footer whose sizes do not fit the file or whose announced header is
// not there, since cutting by it could take audio with it.
uint64_t validatedTagExtent(const std::string& fileName, const ByteSource& source, const RTagHeader& tag) {
    const uint64_t available = tag.FileSize - tag.DataShift;
    if (tag.Size > available)
        throw platform::FileError(fileName, ClaimsMoreThanTheFileHolds("the APE tag", tag.Size, available));
    if (tag.Size < FooterSize)
        throw platform::FileError(fileName, "the APE tag is damaged: its size does not fit the file");
    if (tag.Size > MaxDeclaredSize)
        throw platform::FileError(fileName, ClaimsMoreThanAnyRealFile("the APE tag", tag.Size));
    uint64_t extent = tag.Size;
    if (tag.Flags & FlagHasHeader) {
        extent += FooterSize;
        if (extent > available || source.read(available - extent, 8) != TagID)
            throw platform::FileError(fileName, "the APE tag is damaged: its header is missing");
    }
    return extent;
}

void appendHeaderBlock(std::string& out, uint32_t size, uint32_t count, uint32_t flags) {
    out.append(TagID, 8);
    appendLE32(out, TagVersion);
    appendLE32(out, size);
    appendLE32(out, count);
    appendLE32(out, flags);
    out.append(8, '\0');
}

// Where the audio (and anything else before the tag) ends, and the bytes
// after the tag to keep (a Lyrics3 block, an ID3v1 tag); throws on a damaged tag.
struct TagPlacement {
    bool hadTag = false;
    uint64_t keepEnd = 0;
    std::string after;
};

TagPlacement placeTag(const std::string& fileName, const ByteSource& source) {
    RTagHeader tag;
    TAPETag::ReadFooter(source, tag);
    TagPlacement place;
    place.keepEnd = tag.FileSize - tag.DataShift;
    if (tag.DataShift)
        place.after = source.read(place.keepEnd, static_cast<size_t>(tag.DataShift));
    if (hasTagID(tag.ID)) {
        place.keepEnd -= validatedTagExtent(fileName, source, tag);
        place.hadTag = true;
    }
    return place;
}

}  // namespace

void TAPETag::ResetData() {
    Fields.clear();
    Unread.clear();
    UnreadCount = 0;
    Exists = false;
    Version = 0;
    Size = 0;
    Flags = FlagHasHeader;
}

bool TAPETag::ReadFromFile(const std::string& fileName) {
    ResetData();
    return ReadRegularFile(*this, fileName);
}

bool TAPETag::ReadFromStream(const ByteSource& source) {
    ResetData();
    RTagHeader tag;
    const bool result = ReadFooter(source, tag);
    if (result && hasTagID(tag.ID)) {
        Exists = true;
        Version = tag.Version;
        Size = tag.Size;
        // Flags of a version 1 tag mean nothing; it is written as version 2.
        if (tag.Version == TagVersion)
            Flags = tag.Flags & ~FlagIsHeader;
        ReadFields(source, tag);
    }
    return result;
}

bool TAPETag::ReadFooter(const ByteSource& source, RTagHeader& tag) {
    tag = RTagHeader{};
    tag.FileSize = source.size();
    // A file that ends in an APE footer has no ID3v1 tag, whatever its value bytes
    // 128 bytes before the end happen to read.
    const bool endsInFooter = footerEndsAt(source, tag.FileSize);
    if (!endsInFooter && tag.FileSize > ID3v1Size && source.read(tag.FileSize - ID3v1Size, 3) == "TAG")
        tag.DataShift = ID3v1Size;
    // A Lyrics3 block before the ID3v1 tag stays next to it: taggers that add
    // ReplayGain items put their APE tag in front of the block, and a new tag
    // goes there too. A tag right before the ID3v1 tag is the file's own.
    if (!endsInFooter && !footerEndsAt(source, tag.FileSize - tag.DataShift))
        if (const std::optional<Lyrics3Block> block =
                FindLyrics3Block(source, tag.FileSize - tag.DataShift, 0))
            tag.DataShift = tag.FileSize - block->start;
    if (tag.FileSize < tag.DataShift + FooterSize + 1)
        return false;
    const std::string footer = source.read(tag.FileSize - tag.DataShift - FooterSize, FooterSize);
    if (footer.size() < FooterSize)
        return false;
    std::memcpy(tag.ID, footer.data(), 8);
    tag.Version = readLE32(footer, 8);
    tag.Size = readLE32(footer, 12);
    tag.FieldCount = readLE32(footer, 16);
    tag.Flags = readLE32(footer, 20);
    return true;
}

uint64_t TAPETag::TagBytesAtEnd(const ByteSource& source) {
    RTagHeader tag;
    if (!ReadFooter(source, tag) || !hasTagID(tag.ID))
        return tag.DataShift;
    try {
        return tag.DataShift + validatedTagExtent({}, source, tag);
    } catch (const platform::FileError&) {
        return tag.DataShift;
    }
}

void TAPETag::ReadFields(const ByteSource& source, const RTagHeader& tag) {
    const uint64_t available = tag.FileSize - tag.DataShift;
    if (tag.Size < FooterSize || tag.Size > available || tag.Size > MaxDeclaredSize)
        return;
    const std::string items = source.read(available - tag.Size, tag.Size - FooterSize);
    const size_t maxItems = items.size() / SmallestItem;
    Fields.reserve(std::min<size_t>(tag.FieldCount, maxItems));
    size_t pos = 0;
    uint32_t read = 0;
    for (; read < tag.FieldCount && items.size() - pos >= SmallestItem; ++read) {
        const uint32_t valueLength = readLE32(items, pos);
        const uint32_t flags = readLE32(items, pos + 4);
        const size_t keyStart = pos + 8;
        const size_t keyEnd = items.find('\0', keyStart);
        if (keyEnd == std::string::npos || valueLength > items.size() - keyEnd - 1)
            break;
        RField field;
        field.Name = items.substr(keyStart, keyEnd - keyStart);
        field.Value = items.substr(keyEnd + 1, valueLength);
        field.Flags = flags;
        Fields.push_back(std::move(field));
        pos = keyEnd + 1 + valueLength;
    }
    // Where the next item ends is unknown, or the count claims no more items.
    Unread = items.substr(pos);
    UnreadCount = Unread.empty() ? 0 : tag.FieldCount - read;
}

std::string TAPETag::Serialize() const {
    uint64_t size = FooterSize + Unread.size();
    for (const RField& field : Fields) size += field.Name.size() + field.Value.size() + 9;
    const uint64_t items = uint64_t{Fields.size()} + UnreadCount;
    if (size > std::numeric_limits<uint32_t>::max() || items > std::numeric_limits<uint32_t>::max())
        throw std::length_error("the APE tag would be too large");
    const auto tagSize = static_cast<uint32_t>(size);
    const auto count = static_cast<uint32_t>(items);
    std::string out;
    out.reserve(size + FooterSize);
    if (Flags & FlagHasHeader)
        appendHeaderBlock(out, tagSize, count, Flags | FlagIsHeader);
    for (const RField& field : Fields) {
        appendLE32(out, static_cast<uint32_t>(field.Value.size()));
        appendLE32(out, field.Flags);
        out += field.Name;
        out += '\0';
        out += field.Value;
    }
    out += Unread;
    appendHeaderBlock(out, tagSize, count, Flags);
    return out;
}

bool TAPETag::WriteTagInFile(const std::string& fileName, uint64_t dropLeading) const {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    const TagPlacement place = placeTag(fileName, source);
    const std::string tail = Serialize() + place.after;
    if (dropLeading == 0) {
        // The audio before the tag is never touched.
        ReplaceFileRange(fileName, source, place.keepEnd, source.size(), tail);
        return true;
    }
    if (dropLeading > place.keepEnd)
        RefuseRewrite(fileName, "the tag in front of the stream overlaps the APE tag");
    platform::AtomicFileWriter writer(fileName);
    writer.expectUnchanged(source.identity());
    CopyRange(source, dropLeading, place.keepEnd, writer, fileName);
    writer.write(tail);
    writer.commit();
    return true;
}

bool TAPETag::RemoveTagFromFile(const std::string& fileName) const {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    const TagPlacement place = placeTag(fileName, source);
    if (place.hadTag)
        ReplaceFileRange(fileName, source, place.keepEnd, source.size(), place.after);
    return true;
}

void TAPETag::AppendField(const std::string& name, const std::string& value) {
    Fields.push_back(RField{name, value, 0});
}

std::string TAPETag::SeekField(const std::string& key) const {
    const std::string wanted = KeyOf(key);
    for (const RField& field : Fields)
        if (!wanted.empty() && KeyOf(field.Name) == wanted)
            return trimControlAndBlanks(field.Value);
    return {};
}

std::string TAPETag::KeyOf(std::string_view name) {
    const bool readable = std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) <= '~';
    });
    return readable ? upperAscii(trimControlAndBlanks(name)) : std::string();
}

std::string TAPETag::KeyOfItemAt(std::string_view bytes) {
    constexpr size_t keyStart = 8;  // after the value length and the flags
    const size_t keyEnd = bytes.find('\0', keyStart);
    return keyEnd == std::string_view::npos ? std::string()
                                            : KeyOf(bytes.substr(keyStart, keyEnd - keyStart));
}

}  // namespace sv
