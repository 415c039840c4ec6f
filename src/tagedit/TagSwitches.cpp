#include "tagedit/TagSwitches.h"

#include "formats/records/FileTags.h"
#include "formats/dispatch/TagKindRows.h"
#include "formats/dispatch/WritableTags.h"

namespace sv {

namespace {

// The extended tag a file of this type gets when it had none; empty when it takes none.
std::string_view ExtendedKindFor(std::string_view extension) {
    const WritableTags takes = WritableTagsOf(extension);
    // Speex comments are read as "OGG" but never written.
    const TagKindRow* extended = takes.any() ? ExtendedKindOf(takes) : nullptr;
    return extended ? extended->text : std::string_view();
}

}  // namespace

std::string KindAfterID3v1Switch(std::string_view kind, std::string_view extension, bool on) {
    if (on) {
        if (kind == TagKind::ID3v2)
            return TagKind::ID3v1v2;
        if (kind == TagKind::NoTags && WritableTagsOf(extension).id3v1)
            return TagKind::ID3v1;
        return std::string(kind);
    }
    if (kind == TagKind::ID3v1)
        return TagKind::NoTags;
    if (kind == TagKind::ID3v1v2)
        return TagKind::ID3v2;
    return std::string(kind);
}

std::string KindAfterExtendedSwitch(std::string_view kind, std::string_view extension, bool on) {
    if (on) {
        if (kind == TagKind::ID3v1) {
            // Beside an ID3v1 tag: an ID3v2 tag, or the APE tag that then holds the file's texts.
            const WritableTags takes = WritableTagsOf(extension);
            return takes.id3v2 ? std::string(TagKind::ID3v1v2)
                   : takes.ape ? std::string(TagKind::APE)
                               : std::string(kind);
        }
        if (kind == TagKind::NoTags) {
            const std::string_view extended = ExtendedKindFor(extension);
            return std::string(extended.empty() ? kind : extended);
        }
        return std::string(kind);
    }
    if (kind == TagKind::ID3v1v2)
        return TagKind::ID3v1;
    if (kind == TagKind::ID3v1)
        return std::string(kind);
    return TagKind::NoTags;
}

}  // namespace sv
