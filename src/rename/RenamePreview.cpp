/*
 * Builds the proposed names by expanding one parsed template with each row's folder, old name and
 * tag cells. Trimming the tag grid has to come first, because the expansion reads those cells.
 */
#include "rename/RenamePreview.h"

#include "platform/Paths.h"
#include "rename/FileNamePattern.h"
#include "rename/RenameStatus.h"

namespace sv {

namespace {

void TrimTagCells(platform::StringGrid& tags, const TrimOptions& options) {
    platform::GridUpdate update(tags);
    const int columns = std::min(PatternTagFieldCount, tags.colCount());
    for (int row = 1; row < tags.rowCount(); ++row)
        for (int col = 0; col < columns; ++col) {
            const std::string_view text = tags.cellView(col, row);
            std::string trimmed = TrimSpaces(text, options);
            // Cells that trimming leaves alone are not written.
            if (trimmed != text)
                tags.setCell(col, row, trimmed);
        }
}

}  // namespace

void PreviewNewNames(platform::StringGrid& names, platform::StringGrid& tags, std::string_view templateText,
                     const std::optional<TrimOptions>& autoTrim) {
    if (autoTrim)
        TrimTagCells(tags, *autoTrim);
    const FileNamePattern pattern(templateText);
    // Row 0 holds the headers: a grid of 4 rows lists 3 files, which are expanded with indexes 0
    // to 2.
    const int64_t fileCount = names.rowCount() - 1;
    platform::GridUpdate update(names);
    for (int row = 1; row < names.rowCount(); ++row) {
        if (pattern.empty()) {
            names.setCell(rcNewName, row, "");
            continue;
        }
        PatternSource source;
        source.folder = names.cellView(rcFilePath, row);
        source.oldName = names.cellView(rcOldName, row);
        // A row beyond the end of the tag grid is still expanded, with its fields as PatternSource
        // starts them.
        if (row < tags.rowCount())
            for (int field = 0; field < PatternFieldCount; ++field)
                source.fields[static_cast<size_t>(field)] = tags.cellView(field, row);
        std::string name = pattern.Expand(source, row - 1, fileCount);
        name += platform::extractFileExt(source.oldName);
        // Runs after the extension is added, so the trimming sees the complete name.
        if (autoTrim)
            name = TrimSpaces(name, *autoTrim);
        names.setCell(rcNewName, row, name);
    }
}

}  // namespace sv
