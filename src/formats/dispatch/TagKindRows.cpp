#include "formats/dispatch/TagKindRows.h"

namespace sv {
namespace {

// clang-format off
constexpr TagKindRow rows[] = {
    {.text = TagKind::ID3v1, .caption = "ID3v1 Tags", .colorSetting = "ID3v1", .swatchName = "ID3v1",
     .tagName = "ID3v1 tag", .write = twkID3v1, .id3v1 = true, .id3v2 = false, .ownTag = false,
     .rating = false},
    {.text = TagKind::ID3v2, .caption = "ID3v2 Tags", .colorSetting = "ID3v2", .swatchName = "ID3v2",
     .tagName = "ID3v2 tag", .write = twkID3v2, .id3v1 = false, .id3v2 = true, .ownTag = false,
     .rating = true},
    {.text = TagKind::ID3v1v2, .caption = "ID3v1, ID3v2 Tags", .colorSetting = "ID3v1ID3v2",
     .swatchName = "ID3v1v2", .tagName = "ID3 tags", .write = twkID3v1v2, .id3v1 = true, .id3v2 = true,
     .ownTag = false, .rating = true},
    {.text = TagKind::WMA, .caption = "WMA Tags", .colorSetting = "WmaColor", .swatchName = "Wma",
     .tagName = "WMA header", .write = twkNative, .id3v1 = false, .id3v2 = false, .ownTag = true,
     .rating = false},
    // An APE tag is the format's own for Monkey's Audio and AC-3, and the tag of
    // Musepack and WavPack files (and of True Audio and AAC files without ID3v2).
    {.text = TagKind::APE, .caption = "APE Tags", .colorSetting = "ApeColor", .swatchName = "Ape",
     .tagName = "APE tag", .write = twkAPE, .id3v1 = false, .id3v2 = false, .ownTag = true, .rating = false},
    {.text = TagKind::OGG, .caption = "OGG Tags", .colorSetting = "OggColor", .swatchName = "Ogg",
     .tagName = "Vorbis comments", .write = twkNative, .id3v1 = false, .id3v2 = false, .ownTag = true,
     .rating = true},
    {.text = TagKind::FLAC, .caption = "FLAC Tags", .colorSetting = "FlacColor", .swatchName = "Flac",
     .tagName = "Vorbis comments", .write = twkNative, .id3v1 = false, .id3v2 = false, .ownTag = true,
     .rating = false},
    // Its colour is also that of a row whose file was not found.
    {.text = TagKind::NoTags, .caption = "No Tags or File Not Found", .colorSetting = "NoTags",
     .swatchName = "NoTagsNotFound", .tagName = {}, .write = twkErase, .id3v1 = false, .id3v2 = false,
     .ownTag = false, .rating = false},
};
// clang-format on
static_assert(std::size(rows) == TagKindCount);

}  // namespace

std::span<const TagKindRow> TagKindRows() {
    return rows;
}

const TagKindRow* TagKindRowOf(std::string_view kind) {
    for (const TagKindRow& row : rows)
        if (row.text == kind)
            return &row;
    return nullptr;
}

size_t TagKindIndex(const TagKindRow& row) {
    return static_cast<size_t>(&row - rows);
}

const TagKindRow* ExtendedKindOf(const WritableTags& takes) {
    return TagKindRowOf(takes.id3v2 ? TagKind::ID3v2 : takes.ape ? TagKind::APE : takes.ownKind);
}

}  // namespace sv
