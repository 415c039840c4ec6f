#pragma once
// The one way every window and job saves tags into a file: what the user
// asked for, with the values and the fields to write. Which tags of the file
// take them is decided here alone, by the file's type and the tags it holds,
// and they reach the file as one save: a kill leaves the old file or the new
// one, and a failure says what is on disk.
#include <cstdint>
#include <functional>
#include <string>

#include "formats/records/FileTags.h"

namespace sv {

class TagWriteAttempt;

// What a save is asked to write.
enum class TagsAsked : uint8_t {
    // The catalog's batch writes (Refresh Changed Tags, the CD database's
    // titles): `full` into the tag the catalog shows the file from (ID3v2, the
    // APE tag of Musepack and WavPack files and of True Audio and AAC files
    // read from it, the format's own; ID3v1 for an MP3 WAVE file), and into
    // the ID3v1 tag beside an ID3v2 tag. The ID3v1 tag beside an APE tag,
    // which the row does not show, stays as it is.
    ShownTags,
    // File Name to Tag: `full` into the tag that holds the file's full texts
    // (as above, none for a type whose only tag is ID3v1), `id3v1` into its
    // ID3v1 tag where the type takes one; a type that gets no new ID3v1 tag
    // keeps writing the one it has.
    EachTag,
    // The tag editor: the tags a row of `kind` holds take `full` (its ID3v2
    // tag or its own) and `id3v1`, and a tag the kind does not hold goes as the
    // other is written; a kind that holds no tag removes every tag.
    RowKind,
    // The player's rating into the tag that carries it (ID3v2, Vorbis comments).
    Rating,
};

struct TagSaveRequest {
    TagsAsked asked = TagsAsked::ShownTags;
    // RowKind: the kind of the editor's row.
    TagKind kind = TagKind::None;
    // The values, and in their Fields the fields to write; null: not asked for.
    const StructTags* full = nullptr;
    const StructTags* id3v1 = nullptr;
    // Rating: the stars, and the byte of the ID3v2 popularimeter that stands for them.
    int ratingStars = 0;
    uint8_t ratingByte = 0;
    // RowKind: the tag editor's new pictures, which the caller adds to the
    // ID3v2 tag through the attempt, as a step of the same save.
    std::function<void(TagWriteAttempt&)> addPictures = nullptr;
};

struct TagSaveResult {
    // Why the save passes over files of this type, writing nothing; empty when it wrote.
    std::string passedOver;
    // Rating: the byte the file holds now.
    uint8_t ratingByte = 0;
};

// Writes what `request` asks into the file as one save. A refusal or a
// failure raises TagWriteError, naming the tag, why, and what is on disk.
TagSaveResult SaveFileTags(const std::string& path, const TagSaveRequest& request);

// Why a save of `request` passes over the file whatever it holds (a type that
// takes no tags; for the catalog, a PCM WAVE file, whose tags it does not
// show); empty when it writes the file.
std::string PassedOverReason(const std::string& path, const TagSaveRequest& request = {});

}  // namespace sv
