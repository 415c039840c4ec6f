/*
 * Finds, reads, replaces and strips the tag in a file's last 128 bytes and maps its bytes to the
 * fields of TJvID3v1. The free functions decide through readTrailingTag whether those bytes are a
 * tag at all, so reading, writing and removal agree. In the class, opening reads the file into the
 * fields, the caller edits them, and Commit builds a new tag. FStoredTag links the two ends:
 * Commit compares each text with it to tell what was edited.
 */
#include "formats/id3v1/Id3v1Component.h"

#include <algorithm>
#include <cstring>

#include "formats/id3v1/Lyrics3Block.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/records/GenreNames.h"
#include "formats/riff/WaveTagPlace.h"
#include "platform/Encoding.h"
#include "platform/FileError.h"

namespace sv {
namespace {

struct Field {
    size_t offset;
    size_t length;
};
// The comment's 30 bytes run from 97 to 126, so its last two are also the track marker and the
// track.
constexpr Field kTitle{3, 30}, kArtist{33, 30}, kAlbum{63, 30}, kYear{93, 4}, kComment{97, 30};
constexpr size_t kTrackMarker = 125;
constexpr size_t kTrack = 126;
constexpr size_t kGenre = 127;

bool startsWithTag(const uint8_t* bytes) {
    return std::memcmp(bytes, "TAG", 3) == 0;
}

// The last 128 bytes of the source, when it has them.
bool readLastTag(const ByteSource& source, TID3v1Tag& tag) {
    return source.size() >= kID3v1TagSize &&
           source.readAt(source.size() - kID3v1TagSize, tag.data(), tag.size()) == tag.size();
}

// A file that ends in an APE tag's footer has no ID3v1 tag, whatever the APE
// item bytes 128 bytes before its end read; taking them for one would write
// over the APE tag.
bool endsInApeFooter(const ByteSource& source) {
    constexpr size_t kFooterSize = 32;
    return source.size() >= kFooterSize && source.read(source.size() - kFooterSize, 8) == "APETAGEX";
}

bool readTrailingTag(const ByteSource& source, TID3v1Tag& tag) {
    // readLastTag has shown that the source holds 128 bytes, so the subtraction below cannot wrap.
    // The tag must also start at or after WaveDataEnd, which keeps audio bytes that happen to read
    // "TAG" from being taken for one.
    return readLastTag(source, tag) && startsWithTag(tag.data()) && !endsInApeFooter(source) &&
           source.size() - kID3v1TagSize >= WaveDataEnd(source);
}

std::string fieldText(const TID3v1Tag& tag, Field f) {
    const auto* begin = reinterpret_cast<const char*>(tag.data() + f.offset);
    const size_t length = strnlen(begin, f.length);
    return platform::latin1ToUtf8(std::string_view(begin, length));
}

// Copies at most the field's width and pads nothing: the rest is zero only because Commit starts
// from a zeroed tag. A year of "20245" is stored as "2024".
void putField(TID3v1Tag& tag, Field f, const std::string& utf8) {
    const std::string latin1 = platform::utf8ToLatin1(utf8);
    std::memcpy(tag.data() + f.offset, latin1.data(), std::min(latin1.size(), f.length));
}

uint8_t trackOf(const TID3v1Tag& tag) {
    return tag[kTrackMarker] == 0 ? tag[kTrack] : 0;
}

// A field that still reads as the file's tag has it keeps its bytes, including
// what other taggers left after its terminating NUL.
bool keepsStoredBytes(const TID3v1Tag* stored, Field f, const std::string& utf8) {
    return stored && fieldText(*stored, f) == utf8;
}

void keepOrPut(TID3v1Tag& tag, const TID3v1Tag* stored, Field f, const std::string& utf8) {
    if (keepsStoredBytes(stored, f, utf8))
        std::memcpy(tag.data() + f.offset, stored->data() + f.offset, f.length);
    else
        putField(tag, f, utf8);
}

}  // namespace

bool HasID3v1Tag(const std::string& fileName) {
    TID3v1Tag tag{};
    return ReadID3v1Tag(fileName, tag);
}

bool ReadID3v1Tag(const std::string& fileName, TID3v1Tag& tag) {
    try {
        const FileByteSource source(fileName);
        return source.isOpen() && readTrailingTag(source, tag);
    } catch (const platform::FileError&) {
        return false;
    }
}

void RemoveID3v1Tag(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    RequireWritable(fileName);
    TID3v1Tag old{};
    if (readTrailingTag(source, old))
        ReplaceFileRange(fileName, source, source.size() - kID3v1TagSize, source.size(), {});
}

void WriteID3v1Tag(const std::string& fileName, const TID3v1Tag& tag, const std::vector<LongText>& changed) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    RequireWritable(fileName);
    TID3v1Tag old{};
    const bool replace = readTrailingTag(source, old);
    // In a file of 5000 bytes the new tag goes to 4872 when it replaces one, or to 5000, the end,
    // when it is appended.
    uint64_t from = source.size() - (replace ? kID3v1TagSize : 0);
    std::string bytes;
    // Readers of a Lyrics3 block before the tag show the long form of a text
    // it holds in place of the tag's: a changed text changes there too.
    if (std::optional<Lyrics3Block> block = FindLyrics3Block(source, from, WaveDataEnd(source))) {
        // PutLyrics3LongText may throw here, before anything is written. It returns false for a
        // field the block lacks, and a block with no changed field stays as it lies.
        bool blockChanged = false;
        for (const LongText& text : changed)
            blockChanged |= PutLyrics3LongText(fileName, *block, text.name, text.latin1);
        if (blockChanged) {
            from = block->start;
            bytes = Lyrics3BlockBytes(*block);
        }
    }
    bytes.append(reinterpret_cast<const char*>(tag.data()), tag.size());
    ReplaceFileRange(fileName, source, from, source.size(), bytes);
}

// ---- TJvID3v1 ----

void TJvID3v1::SetActive(bool active) {
    if (active == FActive)
        return;
    // Set before ReadTag, whose CheckActive would raise otherwise. It stays true when the file has
    // no tag.
    FActive = active;
    if (active)
        ReadTag();
    else
        Reset();
}

void TJvID3v1::SetFileName(const std::string& fileName) {
    if (fileName == FFileName)
        return;
    const bool wasActive = FActive;
    Close();
    FHasTagStale = true;
    FFileName = fileName;
    if (wasActive)
        Open();
}

void TJvID3v1::CheckActive() const {
    if (!FActive)
        throw EJVCLException("Not active");
}

bool TJvID3v1::ReadTag() {
    CheckActive();
    TID3v1Tag tag{};
    FHasTag = ReadID3v1Tag(FFileName, tag);
    FHasTagStale = false;
    if (!FHasTag) {
        Reset();
        return false;
    }
    SongName = fieldText(tag, kTitle);
    Artist = fieldText(tag, kArtist);
    Album = fieldText(tag, kAlbum);
    Year = fieldText(tag, kYear);
    Comment = fieldText(tag, kComment);
    Genre = tag[kGenre];
    AlbumTrack = trackOf(tag);
    FStoredTag = tag;
    return true;
}

void TJvID3v1::Reset() {
    SongName.clear();
    Artist.clear();
    Album.clear();
    Year.clear();
    Comment.clear();
    Genre = kNoGenre;
    AlbumTrack = 0;
    // Without a stored tag the next Commit takes every text as changed.
    FStoredTag.reset();
}

void TJvID3v1::Commit() {
    CheckActive();
    // Marked before the write, so that HasTag asks the file again even when the write throws.
    FHasTagStale = true;
    const TID3v1Tag* stored = FStoredTag ? &*FStoredTag : nullptr;
    TID3v1Tag tag{};
    std::memcpy(tag.data(), "TAG", 3);
    keepOrPut(tag, stored, kTitle, SongName);
    keepOrPut(tag, stored, kArtist, Artist);
    keepOrPut(tag, stored, kAlbum, Album);
    keepOrPut(tag, stored, kYear, Year);
    // The comment field also holds the track.
    if (keepsStoredBytes(stored, kComment, Comment) && trackOf(*stored) == AlbumTrack) {
        // Comment and track must both be unchanged to copy the bytes, because the copy brings the
        // old track in byte 126 with it.
        keepOrPut(tag, stored, kComment, Comment);
    } else {
        putField(tag, kComment, Comment);
        // A comment of up to 28 bytes leaves byte 125 at 0 and the track fits; one of 29 reaches
        // byte 125, and the track is left out.
        if (tag[kTrackMarker] == 0)
            tag[kTrack] = AlbumTrack;
    }
    tag[kGenre] = Genre;
    std::vector<LongText> changed;
    // Lists only texts that differ from the stored tag, so an unedited title cut at 30 letters
    // does not overwrite its long form in the block. With no stored tag all four are listed, and
    // an empty one removes its field there.
    const auto longForm = [&](const char* name, Field f, const std::string& text) {
        if (!keepsStoredBytes(stored, f, text))
            changed.push_back({name, platform::utf8ToLatin1(text)});
    };
    longForm("ETT", kTitle, SongName);
    longForm("EAR", kArtist, Artist);
    longForm("EAL", kAlbum, Album);
    longForm("INF", kComment, Comment);
    WriteID3v1Tag(FFileName, tag, changed);
    FStoredTag = tag;
}

void TJvID3v1::Erase() {
    FHasTagStale = true;
    const bool wasActive = FActive;
    // Closing first makes the later Open read the file; on an active component Open would do
    // nothing.
    Close();
    try {
        RemoveID3v1Tag(FFileName);
    } catch (...) {
        if (wasActive)
            Open();
        throw;
    }
    if (wasActive)
        Open();
}

bool TJvID3v1::HasTag() const {
    if (FHasTagStale) {
        FHasTag = HasID3v1Tag(FFileName);
        FHasTagStale = false;
    }
    return FHasTag;
}

std::string TJvID3v1::GenreAsString() const {
    return std::string(GenreNameOf(Genre));
}

}  // namespace sv
