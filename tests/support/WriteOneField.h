#pragma once
// One edited field written as a window's save writes it: the record names only
// that field, so every other one keeps what the file holds.
#include <string>

#include "formats/dispatch/FileDispatch.h"

namespace sv::test {

// Throws platform::FileError (a TagWriteError) when the save is refused.
inline void WriteOneField(const std::string& path, TagWriteKind kind, TagField field,
                          const std::string& value) {
    StructTags tags;
    ResetTags(tags);
    TagFieldText(tags, field) = value;
    tags.Fields.reset().set(field);
    WriteFileTags(path, kind, false, tags);
}

}  // namespace sv::test
