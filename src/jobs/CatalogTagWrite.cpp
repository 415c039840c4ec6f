#include "jobs/CatalogTagWrite.h"

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/WritableTags.h"
#include "lang/TextKeys.h"

namespace sv {
namespace {

// A True Audio or AAC file without an ID3v2 tag is read from its APE tag:
// its texts go back there, and no ID3 tag is added beside it.
bool ShowsApeTag(const std::string& path, const std::string& extension) {
    StructTags shown;
    ResetTags(shown);
    ReadFileTags(path, extension, irmID3v2, shown);
    return shown.TagKind == TagKind::APE;
}

}  // namespace

std::optional<TagWriteKind> ExtendedWriteKindOf(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    const WritableTags takes = WritableTagsOf(extension);
    if (takes.id3v2)
        return takes.ape && ShowsApeTag(path, extension) ? twkAPE : twkID3v2;
    if (takes.ape)
        return twkAPE;
    if (takes.native)
        return twkNative;
    if (takes.id3v1)
        return twkID3v1;
    return std::nullopt;
}

std::string PassedOverReason(const std::string& path) {
    // A PCM WAVE file's row never showed its tags: the row must not replace them.
    const FileTypeRow* type = FileTypeOfExtension(LowerCaseExtension(path));
    if (type && type->waveContainer && !IsTaggableFile(path))
        return "the catalog does not show the tags of a PCM WAVE file, so it does not write them";
    if (!IsTaggableFile(path) || !ExtendedWriteKindOf(path))
        return "files of this type take no tags";
    return {};
}

bool WriteCatalogTags(const std::string& path, StructTags& tags) {
    if (!PassedOverReason(path).empty())
        return false;
    std::optional<TagWriteKind> kind = ExtendedWriteKindOf(path);
    if (kind == twkID3v2)
        kind = twkID3v1v2;
    if (tags.Fields.any())
        WriteFileTags(path, *kind, false, tags);
    return true;
}

TagFieldSet FieldsChangedFromFile(const std::string& path, const StructTags& row) {
    StructTags shown;
    StructHeaderInfo info;
    ResetTags(shown);
    ReadFileInfo(path, shown, info, Text(texts::Bytes));
    TagFieldSet changed;
    for (int field = 0; field < TagFieldCount; ++field)
        changed[static_cast<size_t>(field)] =
            field != tfPictures && TagFieldText(row, field) != TagFieldText(shown, field);
    return changed;
}

}  // namespace sv
