#pragma once
// The two records through which one file's tags and stream properties travel
// between the format readers and writers and the rest of the program.
#include <bitset>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// The fields of a tag record: the fifteen texts in catalog column order, then
// the rating.
enum TagField : int {
    tfArtist,
    tfTitle,
    tfAlbum,
    tfYear,
    tfTrack,
    tfGenre,
    tfComment,
    tfComposer,
    tfOrigArtist,
    tfCopyright,
    tfURL,
    tfEncodedBy,
    tfLyrics,
    tfPictures,
    tfPictureDescs,
    tfRating,
    TagFieldCount
};
using TagFieldSet = std::bitset<TagFieldCount>;
inline constexpr TagFieldSet AllTagFields{(1u << TagFieldCount) - 1};

// The kind of tag a record was read as. The kinds the tag-kind table has a row
// for come first, in its order (formats/dispatch/TagKindRows); the others are
// shown but never written: a CD track, a TwinVQ file, an editor row whose file
// was not there, and a record no reader gave a kind.
enum class TagKind : uint8_t { ID3v1, ID3v2, ID3v1v2, WMA, APE, OGG, FLAC, NoTags, CDA, VQF, NotFound, None };
inline constexpr size_t TagKindRowCount = static_cast<size_t>(TagKind::NoTags) + 1;

// A kind's text, as the tag editor's kind cell and the developer tool show it
// ("ID3v1, ID3v2"; "" for TagKind::None).
std::string_view TagKindText(TagKind kind);
// The kind a text names; none for a text no kind has.
std::optional<TagKind> TagKindOfText(std::string_view text);

// Texts are UTF-8. The first fifteen are in catalog column order (field i goes to
// catalog column i), which is why they are plain members in this order.
struct StructTags {
    std::string Artist;
    std::string Title;
    std::string Album;
    std::string Year;
    std::string Track;
    std::string Genre;
    std::string Comment;
    std::string Composer;
    std::string OrigArtist;
    std::string Copyright;
    std::string URL;
    std::string EncodedBy;
    std::string Lyrics;
    std::string Pictures;      // one line per picture: "jpeg, 1234 bytes", lines joined by CR LF
    std::string PictureDescs;  // the pictures' descriptions, same order, joined by CR LF
    std::string RatingText;  // as the rating column holds it: CR LF + stars; "-1" on writing keeps the file's
    int32_t RatingStars = 0;
    sv::TagKind TagKind = sv::TagKind::None;
    bool HasTag = false;
    // On writing: the fields the caller changed. A writer replaces these (all
    // their values) and leaves every other field as the file holds it, byte for
    // byte; a tag the file does not have yet takes every field of the record.
    TagFieldSet Fields = AllTagFields;
};

// One row per field of the record, in TagField order: the list every table of
// fields (the formats' keys, renaming, the tag editor, the catalog) is checked
// against or built from.
struct TagFieldRow {
    TagField field;
    std::string_view name;          // stable, as its member is named: the developer tool's JSON keys
    std::string StructTags::*text;  // tfRating: RatingText
    std::string_view caption;       // the English header of the field's grid columns
    std::string_view placeholder;   // the naming template's "%" name; empty: none
    bool typed;                     // the user types it: spaces are collapsed
    bool formatKeyed;               // every format stores it under a key of its own
};
inline constexpr TagFieldRow kTagFields[] = {
    {tfArtist, "Artist", &StructTags::Artist, "Artist", "ARTIST", true, true},
    {tfTitle, "Title", &StructTags::Title, "Title", "TITLE", true, true},
    {tfAlbum, "Album", &StructTags::Album, "Album", "ALBUM", true, true},
    {tfYear, "Year", &StructTags::Year, "Year", "YEAR", true, true},
    {tfTrack, "Track", &StructTags::Track, "Track", "TRACK", true, true},
    {tfGenre, "Genre", &StructTags::Genre, "Genre", "GENRE", true, true},
    {tfComment, "Comment", &StructTags::Comment, "Comment", "COMMENT", true, true},
    {tfComposer, "Composer", &StructTags::Composer, "Composer", "COMPOSER", true, true},
    {tfOrigArtist, "OrigArtist", &StructTags::OrigArtist, "Original Artist", "ORIGINAL", true, true},
    {tfCopyright, "Copyright", &StructTags::Copyright, "Copyright", "COPYRIGHT", true, true},
    {tfURL, "URL", &StructTags::URL, "URL", "URL", true, true},
    {tfEncodedBy, "EncodedBy", &StructTags::EncodedBy, "Encoded by", "ENCODED", true, true},
    {tfLyrics, "Lyrics", &StructTags::Lyrics, "Lyrics", "", true, true},
    {tfPictures, "Pictures", &StructTags::Pictures, "Image", "", false, false},
    {tfPictureDescs, "PictureDescs", &StructTags::PictureDescs, "Image Comment", "", true, false},
    {tfRating, "RatingText", &StructTags::RatingText, "Rating", "", false, false},
};
static_assert(std::size(kTagFields) == TagFieldCount);
static_assert([] {
    for (size_t i = 0; i < std::size(kTagFields); ++i)
        if (kTagFields[i].field != static_cast<int>(i))
            return false;
    return true;
}());

// Field sets as compile-time masks, bit f for TagField f.
using TagFieldMask = uint32_t;
static_assert(TagFieldCount <= 32);
constexpr TagFieldMask FieldBit(TagField field) {
    return TagFieldMask{1} << field;
}
// The fields every format's key table names.
inline constexpr TagFieldMask kFormatKeyedFields = [] {
    TagFieldMask mask = 0;
    for (const TagFieldRow& row : kTagFields)
        if (row.formatKeyed)
            mask |= FieldBit(row.field);
    return mask;
}();

// The field of a format's key that the record does not carry.
inline constexpr TagField NotInRecord = TagFieldCount;

// The fields a format's key table names through `fieldOf` (a member pointer to
// its TagField), each once, keys NotInRecord aside; ~0 when one is named
// twice, which no set equals.
template <class Rows, class Member>
constexpr TagFieldMask FieldsNamedOnce(const Rows& rows, Member fieldOf) {
    TagFieldMask mask = 0;
    for (const auto& row : rows) {
        if (row.*fieldOf == NotInRecord)
            continue;
        const TagFieldMask bit = FieldBit(row.*fieldOf);
        if (mask & bit)
            return ~TagFieldMask{0};
        mask |= bit;
    }
    return mask;
}

// The text of a field; tfRating gives RatingText.
inline std::string& TagFieldText(StructTags& tags, int field) {
    return tags.*kTagFields[field].text;
}
inline const std::string& TagFieldText(const StructTags& tags, int field) {
    return tags.*kTagFields[field].text;
}

struct StructHeaderInfo {
    float SizeMB = 0;
    std::string BitRate;
    std::string SampleRate;
    std::string Duration;
};

// What a tag write writes.
enum TagWriteKind : int {
    twkErase = -1,
    twkNative = 0,
    twkID3v1 = 1,
    twkID3v2 = 2,
    twkID3v1v2 = 3,
    twkAPE = 4,
};

// Which ID3 tag a tags-only read of an MP3 file takes.
enum ID3ReadMode : int {
    irmMerged = 0,
    irmID3v1 = 1,
    irmID3v2 = 2,
};

// Mirrors the options window's "remove unwanted spaces" check box; the settings
// code sets it, NormalizeTagSpaces reads it.
extern bool RemoveUnwantedSpaces;

// Every field's text emptied, RatingStars 0, HasTag true,
// every field to be written; TagKind stays as it is.
void ResetTags(StructTags& tags);

// The end of a read of a format's own tag, whose texts are filled: such a tag
// shows no pictures and no rating, and names its kind.
void FinishOwnTagRead(StructTags& tags, TagKind kind, bool hasTag);

// When RemoveUnwantedSpaces is set, collapses the spaces of the typed fields
// (Artist to Lyrics, PictureDescs); Pictures and RatingText stay as they are.
void NormalizeTagSpaces(StructTags& tags);

// Removes characters of code 32 or below at both ends and turns every run of
// blanks inside into one blank; tabs and line breaks inside stay.
std::string CollapseSpaces(const std::string& text);

// "m:ss" from seconds: rounded half to even, sign dropped, minutes not wrapped.
std::string DurationText(double seconds);

// SizeMB of a byte count.
float SizeInMB(uint64_t bytes);

}  // namespace sv
