#include "jobs/CatalogTagWrite.h"

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"

namespace sv {

std::optional<TagWriteKind> ExtendedWriteKindOf(const std::string& extension) {
    const WritableTags takes = WritableTagsOf(extension);
    if (takes.id3v2)
        return twkID3v2;
    if (takes.ape)
        return twkAPE;
    if (takes.native)
        return twkNative;
    if (takes.id3v1)
        return twkID3v1;
    return std::nullopt;
}

bool WriteCatalogTags(const std::string& path, StructTags& tags) {
    // A PCM WAVE file's row never showed its tags: the row must not replace them.
    if (!IsTaggableFile(path))
        return false;
    const std::string extension = LowerCaseExtension(path);
    const std::optional<TagWriteKind> kind =
        WritableTagsOf(extension).id3v2 ? std::optional(twkID3v1v2) : ExtendedWriteKindOf(extension);
    if (!kind)
        return false;
    WriteFileTags(path, *kind, false, tags);
    return true;
}

}  // namespace sv
