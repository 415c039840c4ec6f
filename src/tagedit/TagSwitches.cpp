#include "tagedit/TagSwitches.h"

#include <optional>

#include "formats/dispatch/TagKindRows.h"
#include "formats/dispatch/WritableTags.h"

namespace sv {

namespace {

enum class TagSwitch { ID3v1, Extended };

// One transition: a switch turned on or off on a row of kind `from` (none:
// any kind no row before it names) gives kind `to` (none: the type's extended
// kind) where the file's type allows it; else the next row is tried. A
// switch no row matches leaves the kind as it is.
struct SwitchRow {
    TagSwitch which;
    bool on;
    std::optional<TagKind> from;
    std::optional<TagKind> to;
    bool (*allows)(const WritableTags& takes);
};

constexpr bool always(const WritableTags&) {
    return true;
}

// clang-format off
constexpr SwitchRow kSwitchRows[] = {
    {TagSwitch::ID3v1, true, TagKind::ID3v2, TagKind::ID3v1v2, always},
    {TagSwitch::ID3v1, true, TagKind::NoTags, TagKind::ID3v1, [](const WritableTags& t) { return t.id3v1; }},
    {TagSwitch::ID3v1, false, TagKind::ID3v1, TagKind::NoTags, always},
    {TagSwitch::ID3v1, false, TagKind::ID3v1v2, TagKind::ID3v2, always},
    // Beside an ID3v1 tag: an ID3v2 tag, or the APE tag that then holds the file's texts.
    {TagSwitch::Extended, true, TagKind::ID3v1, TagKind::ID3v1v2, [](const WritableTags& t) { return t.id3v2; }},
    {TagSwitch::Extended, true, TagKind::ID3v1, TagKind::APE, [](const WritableTags& t) { return t.ape; }},
    // Speex comments are read as OGG but never written: a type that takes no tag gets none.
    {TagSwitch::Extended, true, TagKind::NoTags, std::nullopt, [](const WritableTags& t) { return t.any(); }},
    {TagSwitch::Extended, false, TagKind::ID3v1v2, TagKind::ID3v1, always},
    {TagSwitch::Extended, false, TagKind::ID3v1, TagKind::ID3v1, always},
    {TagSwitch::Extended, false, std::nullopt, TagKind::NoTags, always},
};
// clang-format on

TagKind KindAfterSwitch(TagSwitch which, TagKind kind, std::string_view extension, bool on) {
    const WritableTags takes = WritableTagsOf(extension);
    for (const SwitchRow& row : kSwitchRows) {
        if (row.which != which || row.on != on || (row.from && *row.from != kind) || !row.allows(takes))
            continue;
        if (row.to)
            return *row.to;
        // The extended tag a file of this type gets when it had none.
        const TagKindRow* extended = ExtendedKindOf(takes);
        return extended ? extended->kind : kind;
    }
    return kind;
}

}  // namespace

TagKind KindAfterID3v1Switch(TagKind kind, std::string_view extension, bool on) {
    return KindAfterSwitch(TagSwitch::ID3v1, kind, extension, on);
}

TagKind KindAfterExtendedSwitch(TagKind kind, std::string_view extension, bool on) {
    return KindAfterSwitch(TagSwitch::Extended, kind, extension, on);
}

}  // namespace sv
