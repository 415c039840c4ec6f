#include "jobs/CatalogTagWrite.h"

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/mpeg/Id3v1.h"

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

bool CarriesID3v1(const std::string& path) {
    TID3v1 id3v1;
    id3v1.ReadFromFile(path);
    return id3v1.Exists;
}

bool WriteCatalogTags(const std::string& path, StructTags& tags) {
    const std::string extension = LowerCaseExtension(path);
    const WritableTags takes = WritableTagsOf(extension);
    if (takes.id3v2) {
        WriteFileTags(path, twkID3v1v2, false, tags);
        return true;
    }
    const std::optional<TagWriteKind> kind = ExtendedWriteKindOf(extension);
    if (!kind)
        return false;
    // An ID3v1 tag beside an APE tag is only kept in step: adding one would
    // put a shortened, Latin-only copy of the texts into the file.
    const bool id3v1Too = takes.ape && takes.id3v1 && CarriesID3v1(path);
    WriteFileTags(path, *kind, false, tags);
    if (id3v1Too)
        WriteFileTags(path, twkID3v1, false, tags);
    return true;
}

}  // namespace sv
