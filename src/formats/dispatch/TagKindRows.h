#pragma once
// One row per kind of tag a record is read as (`StructTags::TagKind`), indexed
// by the kind: which tags a row of that kind holds (saving it writes those,
// SaveFileTags), whether it keeps the rating, and how the tag editor shows it
// (its row colour and the setting that keeps it). The tag editor,
// the saves, the settings and the options window read these rows instead of
// comparing kinds.
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/dispatch/WritableTags.h"
#include "formats/records/FileTags.h"

namespace sv {

struct TagKindRow {
    TagKind kind;
    // Its row colour: the value name in section "TagEdit" ("ApeColor"), its
    // default (0x00BBGGRR), whether it is kept between runs, and the name of
    // its swatch ("shTEApe") and the swatch's label ("lblTEApe").
    std::string_view colorSetting;
    int32_t colorDefault;
    bool colorKept;
    std::string_view swatchName;
    // How a write that fails names the tag it was writing ("APE tag"; an ID3v2
    // tag is named with its version, "ID3v2.3 tag").
    std::string_view tagName;
    bool id3v1;   // it holds an ID3v1 tag
    bool id3v2;   // its extended tag is ID3v2, the one tag that takes pictures
    bool ownTag;  // the format's own tag stands in for ID3v2 (OGG, WMA, APE, FLAC)
    bool rating;  // it keeps the rating the catalog shows (a popularimeter, a Vorbis RATING)

    // It holds the editor's extended fields.
    constexpr bool extended() const { return id3v2 || ownTag; }
};

// The rows in TagKind order, which is that of the options window's swatches.
std::span<const TagKindRow> TagKindRows();
inline constexpr size_t TagKindCount = TagKindRowCount;
// The kind's row; null for the kinds without one (CDA, VQF, NotFound, None).
const TagKindRow* TagKindRowOf(TagKind kind);
// The row of a kind that has one.
const TagKindRow& RowOfKind(TagKind kind);
size_t TagKindIndex(const TagKindRow& row);

// The kind of the extended tag a file of a type is read as: ID3v2 where the type
// takes it, else APE, else the format's own (Speex comments are OGG though
// never written); null for a type with none.
const TagKindRow* ExtendedKindOf(const WritableTags& takes);

}  // namespace sv
