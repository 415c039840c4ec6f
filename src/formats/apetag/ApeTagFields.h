#pragma once
// The APE tag's items that the program shows in the record, for every type
// that carries the tag.
#include <cstddef>
#include <iterator>
#include <string>

#include "formats/records/FileTags.h"

namespace sv {

// The keys the program reads and writes, in the order it writes them.
struct ApeKey {
    const char* key;
    TagField tagField;
};
inline constexpr ApeKey kApeKeys[] = {
    {"Artist", tfArtist},       {"Title", tfTitle},       {"Album", tfAlbum},
    {"Year", tfYear},           {"Track", tfTrack},       {"Genre", tfGenre},
    {"Comment", tfComment},     {"Composer", tfComposer}, {"ORIGINALARTIST", tfOrigArtist},
    {"Copyright", tfCopyright}, {"URL", tfURL},           {"ENCODEDBY", tfEncodedBy},
    {"LYRICS", tfLyrics},
};
static_assert(FieldsNamedOnce(kApeKeys, &ApeKey::tagField) == kFormatKeyedFields);
inline constexpr size_t ApeKeyCount = std::size(kApeKeys);

// The file's APE tag into the record: every key's items, several values
// joined; the tag kind APE, and whether the file has the tag.
void ReadAPETags(const std::string& fileName, StructTags& tags);

}  // namespace sv
