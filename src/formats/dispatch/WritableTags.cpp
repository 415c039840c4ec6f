/*
 * Looks the extension up in the file type table; without a row, no tags.
 */
#include "formats/dispatch/WritableTags.h"

#include "formats/dispatch/FileTypes.h"

namespace sv {

WritableTags WritableTagsOf(std::string_view extension) {
    const FileTypeRow* type = FileTypeOfExtension(extension);
    return type ? type->takes : WritableTags{};
}

}  // namespace sv
