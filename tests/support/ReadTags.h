#pragma once
// What a file holds, read back into fresh records: through the dispatch, as the
// program reads it (the reader chosen by the extension), or one tag on its own.
#include <string>

#include "formats/apetag/ApeTagFields.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/id3/Id3Routines.h"

namespace sv::test {

// The file's tags alone; `mode` picks the ID3 version an ".mp3" shows.
inline StructTags ReadTags(const std::string& path, ID3ReadMode mode = irmMerged) {
    StructTags tags;
    ResetTags(tags);
    ReadFileTags(path, LowerCaseExtension(path), mode, tags);
    return tags;
}

// One tag of the file read on its own, whatever the file's type shows: the ID3
// version `mode` picks, or the APE tag.
inline StructTags ReadID3Tag(const std::string& path, ID3ReadMode mode) {
    StructTags tags;
    ResetTags(tags);
    ReadID3Tags(path, mode, tags, EnglishPictureSizeWord);
    return tags;
}

inline StructTags ReadAPETag(const std::string& path) {
    StructTags tags;
    ResetTags(tags);
    ReadAPETags(path, tags);
    return tags;
}

// The tags and the stream's facts, as a catalog row shows them.
struct ShownFile {
    StructTags tags;
    StructHeaderInfo info;
};

inline ShownFile ReadShownFile(const std::string& path) {
    ShownFile shown;
    ResetTags(shown.tags);
    ReadFileInfo(path, shown.tags, shown.info);
    return shown;
}

}  // namespace sv::test
