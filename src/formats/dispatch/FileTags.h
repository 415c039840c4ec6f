#pragma once
// The two records through which one file's tags and stream properties travel
// between the format readers and writers and the rest of the program.
#include <bitset>
#include <cstdint>
#include <string>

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
    std::string TagKind;
    bool HasTag = false;
    // On writing: the fields the caller changed. A writer replaces these (all
    // their values) and leaves every other field as the file holds it, byte for
    // byte; a tag the file does not have yet takes every field of the record.
    TagFieldSet Fields = AllTagFields;
};

// The text of a field; tfRating gives RatingText.
std::string& TagFieldText(StructTags& tags, int field);
const std::string& TagFieldText(const StructTags& tags, int field);

struct StructHeaderInfo {
    float SizeMB = 0;
    std::string BitRate;
    std::string SampleRate;
    std::string Duration;
};

// Texts of StructTags::TagKind.
namespace TagKind {
inline constexpr const char* ID3v1 = "ID3v1";
inline constexpr const char* ID3v2 = "ID3v2";
inline constexpr const char* ID3v1v2 = "ID3v1, ID3v2";
inline constexpr const char* NoTags = "No Tags";
inline constexpr const char* OGG = "OGG";
inline constexpr const char* WMA = "WMA";
inline constexpr const char* APE = "APE";
inline constexpr const char* FLAC = "FLAC";
inline constexpr const char* CDA = "CDA";
inline constexpr const char* VQF = "VQF";
}  // namespace TagKind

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

// Sixteen texts (Artist to RatingText) emptied, RatingStars 0, HasTag true,
// every field to be written; TagKind keeps its text.
void ResetTags(StructTags& tags);

// When RemoveUnwantedSpaces is set, collapses the spaces of Artist to Lyrics and
// of PictureDescs; Pictures and RatingText stay as they are.
void NormalizeTagSpaces(StructTags& tags);

// Removes characters of code 32 or below at both ends and turns every run of
// blanks inside into one blank; tabs and line breaks inside stay.
std::string CollapseSpaces(const std::string& text);

// "m:ss" from seconds: rounded half to even, sign dropped, minutes not wrapped.
std::string DurationText(double seconds);

// SizeMB of a byte count.
float SizeInMB(uint64_t bytes);

}  // namespace sv
