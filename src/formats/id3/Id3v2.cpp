#include "formats/id3/Id3v2.h"

#include <algorithm>
#include <string_view>

#include "formats/id3/Id3FieldFrames.h"
#include "formats/id3/Id3TextBytes.h"
#include "formats/id3v2/Id3FrameLayout.h"
#include "formats/id3v2/Id3HeaderRecords.h"
#include "formats/io/BinaryText.h"
#include "platform/Encoding.h"
#include "platform/FileError.h"

namespace sv {
namespace {

constexpr size_t HeaderLength = 10;
constexpr uint8_t FlagFooterPresent = 0x10;
constexpr uint8_t FlagCompressedV23 = 0x80;  // second flag byte of a version 2.3 frame

enum TextEncoding : uint8_t { Latin1 = 0, Utf16WithBom = 1, Utf16BigEndian = 2, Utf8 = 3 };

// The year of a tag without a year frame comes from the recording time;
// version 2.2, which has none, gives the original year instead.
TJvID3FrameID recordedYearFrame(bool v22) {
    return v22 ? fiOrigYear : fiRecordingTime;
}

// The fields this reader shows (the original artist stands in for an empty
// artist); lyrics, pictures and the like are never read.
constexpr TagField kShownFields[] = {tfTitle, tfArtist, tfOrigArtist, tfAlbum, tfTrack,
                                     tfYear,  tfGenre,  tfComment,    tfURL};

// Whether the texts are taken from frames of this ID: those of the shown
// fields, and those that stand in for an empty title, album or year.
bool shownFrame(TJvID3FrameID id, bool v22) {
    const std::optional<TagField> field = FieldOfFrame(id);
    return (field && std::ranges::find(kShownFields, *field) != std::end(kShownFields)) ||
           id == fiContentGroup || id == fiOrigAlbum || id == recordedYearFrame(v22);
}

// Text of a stored frame (encoding byte first), as UTF-8, trimmed, up to its first
// terminator (later values of a multi-value frame are not shown).
std::string decodeText(std::string_view stored) {
    if (stored.empty())
        return {};
    const auto encoding = static_cast<uint8_t>(stored[0]);
    const std::string_view bytes = stored.substr(1);
    switch (encoding) {
        case Utf16WithBom:
            return trimControlAndBlanks(decodeUtf16(bytes, false));
        case Utf16BigEndian:
            return trimControlAndBlanks(decodeUtf16(bytes, true));
        case Utf8:
            return trimControlAndBlanks(platform::utf16ToUtf8(platform::utf8ToUtf16(untilNul(bytes))));
        default:
            return trimControlAndBlanks(platform::latin1ToUtf8(untilNul(bytes)));
    }
}

// COMM: encoding, language, description, text.
std::string decodeComment(const std::string& stored) {
    if (stored.size() < 4)
        return {};
    const auto encoding = static_cast<uint8_t>(stored[0]);
    const std::string_view rest = std::string_view(stored).substr(4);
    const size_t textStart = afterDescription(rest, encoding);
    if (textStart == std::string_view::npos)
        return {};
    return decodeText(std::string(1, stored[0]) + std::string(rest.substr(textStart)));
}

// COMM: whether its description is empty; players put data of their own into
// described comments ("iTunNORM") before the user's.
bool undescribedComment(const std::string& stored) {
    if (stored.size() < 4)
        return false;
    const auto encoding = static_cast<uint8_t>(stored[0]);
    const std::string_view rest = std::string_view(stored).substr(4);
    const size_t textStart = afterDescription(rest, encoding);
    if (textStart == std::string_view::npos)
        return false;
    const size_t terminator = isWideEncoding(encoding) ? 2 : 1;
    return decodeText(std::string(1, stored[0]) + std::string(rest.substr(0, textStart - terminator)))
        .empty();
}

// WXXX: encoding, description, then the link, which is always ISO-8859-1.
std::string decodeLink(const std::string& stored) {
    if (stored.empty())
        return {};
    const std::string_view rest = std::string_view(stored).substr(1);
    const size_t linkStart = afterDescription(rest, static_cast<uint8_t>(stored[0]));
    if (linkStart == std::string_view::npos)
        return {};
    return decodeText(std::string(1, '\0') + std::string(rest.substr(linkStart)));
}

}  // namespace

void TID3v2::ResetData() {
    Exists = false;
    TagVersion = 0;
    Size = 0;
    Track = 0;
    for (std::string* text : {&Title, &Artist, &Album, &TrackText, &Year, &Genre, &Comment, &Link})
        text->clear();
}

bool TID3v2::ReadFromFile(const std::string& fileName) {
    ResetData();
    return ReadRegularFile(*this, fileName);
}

bool TID3v2::ReadHeader(const ByteSource& source) {
    ResetData();
    const std::string header = source.read(0, HeaderLength);
    if (header.size() < HeaderLength)
        return false;
    if (header.compare(0, 3, "ID3") != 0)
        return true;
    Exists = true;
    TagVersion = static_cast<uint8_t>(header[3]);
    // A valid tag has no size byte above 0x7F; others are taken whole.
    uint64_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = size * 128 + static_cast<unsigned char>(header[i]);
    size += HeaderLength;
    if (static_cast<uint8_t>(header[5]) & FlagFooterPresent)
        size += HeaderLength;
    Size = size > source.size() ? 0 : static_cast<uint32_t>(size);
    return true;
}

bool TID3v2::ReadFromStream(const ByteSource& source) {
    if (!ReadHeader(source))
        return false;
    if (!Exists || TagVersion < 2 || TagVersion > 4 || Size == 0)
        return true;
    FrameTexts frames;
    try {
        readFrames(source, frames);
    } catch (const platform::FileError&) {
        // A read error ends the frames; what was read is kept.
    }
    fillProperties(frames);
    return true;
}

void TID3v2::readFrames(const ByteSource& source, FrameTexts& frames) const {
    const TJvID3Version version = ID3_VersionOfMajor(TagVersion);
    const size_t idLength = ID3FrameIDLength(version);
    const size_t headerLength = ID3FrameHeaderLength(version);
    const bool footer = static_cast<uint8_t>(source.read(5, 1).at(0)) & FlagFooterPresent;
    const uint64_t end = std::min<uint64_t>(Size - (footer ? HeaderLength : 0), source.size());
    const auto read = [&source](uint64_t at, size_t count) { return source.read(at, count); };
    // The frames lie where the ID3 engine finds them.
    ID3FrameWalk walk(version, ID3PlainFrameSizes(version, HeaderLength, end, read), HeaderLength, end, read);
    while (const std::optional<ID3FrameSpan> span = walk.Next()) {
        if (!span->validID)
            continue;
        const std::string h = source.read(span->at, headerLength);
        const uint64_t dataStart = span->at + headerLength;
        const bool v22 = version == ive2_2;
        const TJvID3FrameID id = ID3_StringToFrameID(std::string_view(h).substr(0, idLength));
        const bool compressed = version == ive2_3 && (static_cast<uint8_t>(h[9]) & FlagCompressedV23);
        if (shownFrame(id, v22) && !compressed && dataStart < span->contentEnd) {
            std::string data = source.read(dataStart, static_cast<size_t>(span->contentEnd - dataStart));
            // Of the comments, the first without a description, as the tag's reader shows it.
            const bool keepComment = id == FrameOfField(tfComment) && !frames[id].empty() &&
                                     (undescribedComment(frames[id]) || !undescribedComment(data));
            if (!data.empty() && static_cast<uint8_t>(data[0]) <= Utf8 && !keepComment)
                frames[id] = std::move(data);
        }
    }
}

void TID3v2::fillProperties(const FrameTexts& f) {
    auto text = [&f](TJvID3FrameID id) { return decodeText(f[id]); };
    auto firstOf = [&text](TJvID3FrameID id, TJvID3FrameID fallback) {
        std::string value = text(id);
        return value.empty() ? text(fallback) : value;
    };
    Title = firstOf(FrameOfField(tfTitle), fiContentGroup);
    Artist = firstOf(FrameOfField(tfArtist), FrameOfField(tfOrigArtist));
    Album = firstOf(FrameOfField(tfAlbum), fiOrigAlbum);
    TrackText = text(FrameOfField(tfTrack));
    const int64_t track = parseDigits(std::string_view(TrackText).substr(0, TrackText.find('/')));
    Track = track >= 0 && track <= 0xFFFF ? static_cast<uint16_t>(track) : 0;
    Year = text(FrameOfField(tfYear));
    if (Year.empty())
        Year = text(recordedYearFrame(TagVersion == 2)).substr(0, 4);
    Genre = text(FrameOfField(tfGenre));
    if (const size_t paren = Genre.rfind(')'); paren != std::string::npos)
        Genre = Genre.substr(paren + 1);
    Comment = decodeComment(f[FrameOfField(tfComment)]);
    Link = decodeLink(f[FrameOfField(tfURL)]);
}

}  // namespace sv
