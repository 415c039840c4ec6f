#include "formats/dispatch/TagKindRows.h"

namespace sv {
namespace {

// clang-format off
constexpr TagKindRow rows[] = {
    {.kind = TagKind::ID3v1, .colorSetting = "ID3v1", .colorDefault = 16777164,
     .colorKept = true, .swatchName = "ID3v1", .tagName = "ID3v1 tag", .id3v1 = true,
     .id3v2 = false, .ownTag = false, .rating = false},
    {.kind = TagKind::ID3v2, .colorSetting = "ID3v2", .colorDefault = 10092543,
     .colorKept = true, .swatchName = "ID3v2", .tagName = "ID3v2 tag", .id3v1 = false,
     .id3v2 = true, .ownTag = false, .rating = true},
    {.kind = TagKind::ID3v1v2, .colorSetting = "ID3v1ID3v2",
     .colorDefault = 13434828, .colorKept = true, .swatchName = "ID3v1v2", .tagName = "ID3 tags",
     .id3v1 = true, .id3v2 = true, .ownTag = false, .rating = true},
    // The WMA swatch is not kept between runs.
    {.kind = TagKind::WMA, .colorSetting = "WmaColor", .colorDefault = 16774399,
     .colorKept = false, .swatchName = "Wma", .tagName = "WMA header", .id3v1 = false,
     .id3v2 = false, .ownTag = true, .rating = false},
    // An APE tag is the format's own for Monkey's Audio and AC-3, and the tag of
    // Musepack and WavPack files (and of True Audio and AAC files without ID3v2).
    {.kind = TagKind::APE, .colorSetting = "ApeColor", .colorDefault = 16777164,
     .colorKept = true, .swatchName = "Ape", .tagName = "APE tag", .id3v1 = false,
     .id3v2 = false, .ownTag = true, .rating = false},
    {.kind = TagKind::OGG, .colorSetting = "OggColor", .colorDefault = 10092543,
     .colorKept = true, .swatchName = "Ogg", .tagName = "Vorbis comments", .id3v1 = false,
     .id3v2 = false, .ownTag = true, .rating = true},
    {.kind = TagKind::FLAC, .colorSetting = "FlacColor", .colorDefault = 16777164,
     .colorKept = true, .swatchName = "Flac", .tagName = "Vorbis comments", .id3v1 = false,
     .id3v2 = false, .ownTag = true, .rating = false},
    // Its colour is also that of a row whose file was not found.
    {.kind = TagKind::NoTags, .colorSetting = "NoTags",
     .colorDefault = 10079487, .colorKept = true, .swatchName = "NoTagsNotFound", .tagName = {},
     .id3v1 = false, .id3v2 = false, .ownTag = false, .rating = false},
};
// clang-format on

constexpr bool rowsFollowTheKinds() {
    for (size_t i = 0; i < std::size(rows); ++i)
        if (static_cast<size_t>(rows[i].kind) != i)
            return false;
    return std::size(rows) == TagKindCount;
}
static_assert(rowsFollowTheKinds(), "one row per kind that has one, in TagKind order");

}  // namespace

std::span<const TagKindRow> TagKindRows() {
    return rows;
}

const TagKindRow* TagKindRowOf(TagKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < TagKindCount ? &rows[index] : nullptr;
}

const TagKindRow& RowOfKind(TagKind kind) {
    return *TagKindRowOf(kind);
}

size_t TagKindIndex(const TagKindRow& row) {
    return static_cast<size_t>(row.kind);
}

const TagKindRow* ExtendedKindOf(const WritableTags& takes) {
    return takes.id3v2 ? &RowOfKind(TagKind::ID3v2)
           : takes.ape ? &RowOfKind(TagKind::APE)
                       : (takes.ownKind ? TagKindRowOf(*takes.ownKind) : nullptr);
}

}  // namespace sv
