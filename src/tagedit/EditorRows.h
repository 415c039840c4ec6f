#pragma once
// The rows of the tag editor as the worker fills them: one file read into a
// record of its own (so the worker never touches the shared Tags record), then
// written into both grids on the user-interface thread.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "catalog/RowBaseline.h"
#include "formats/dispatch/SeparateTags.h"
#include "platform/StringGrid.h"
#include "tagedit/TagEditColumns.h"

namespace sv {

static_assert(TagEditTagTextCount == ExtendedTagTextCount && TagEditV1TextCount == ID3v1TagTextCount);

// The row a fill starts at: the editor's row count, or row 1 when its only
// data row names no file.
int FirstFreeEditorRow(const platform::StringGrid& sg);

// Fills `row` of both grids with the file and its tags; every other cell of
// the row is emptied except `v1CatalogRow`, which the opener may have set.
void WriteEditorRow(platform::StringGrid& sg, platform::StringGrid& sgid3v1, int row, const std::string& path,
                    const EditorRowTags& tags);

// A row's kind cells hold the kind's text; the editor reads it once into a
// kind and works with that. The cells hold only kinds' texts; any other text
// reads as no kind (TagKind::None), which is never written.
TagKind KindOfCell(std::string_view cell);
TagKind EditorRowKind(const platform::StringGrid& sg, int row);
// Both grids' kind cells of `row` show `kind`.
void SetEditorRowKind(platform::StringGrid& sg, platform::StringGrid& sgid3v1, int row, TagKind kind);

// After a stopped fill: both grids end before the first data row whose
// `v1TagsVersion` is empty, and an editor left without rows gets its one
// blank data row back.
void CutUnfilledEditorRows(platform::StringGrid& sg, platform::StringGrid& sgid3v1);

// Remove Items: `rows` (data rows of the editor) go from both grids, which
// always keep at least one data row: removing the only row, or every row,
// leaves one empty row. Rows below move up with their catalog links and marks.
void RemoveEditorRows(platform::StringGrid& sg, platform::StringGrid& sgid3v1, std::vector<int> rows);

// Unsaved rows: each grid keeps, with every row, the baseline of the texts its
// file was last read with or written from (the tag texts and the kind) and of
// which file that was (catalog/RowBaseline). A row whose texts differ holds
// edits not yet in its file; a row without a file never does.
void MarkEditorRowSaved(platform::StringGrid& grid, int row,
                        const std::optional<platform::FileIdentity>& file);
bool IsEditorRowUnsaved(const platform::StringGrid& grid, int row);
bool HasUnsavedEditorRows(const platform::StringGrid& grid);
// The rows of which either grid holds edits not yet in the file.
int CountUnsavedEditorRows(const platform::StringGrid& sg, const platform::StringGrid& sgid3v1);
// The tag texts and the kind of the row that differ from what its file held.
ChangedCells ChangedEditorCells(const platform::StringGrid& grid, int row);

// What a row of both grids asks of its file: the cells of each grid changed
// since it was read, whether its kind changed (a tag switched on or off), and
// whether its file is still the one it was read from (asked only of a row
// with changes).
struct EditorRowChanges {
    ChangedCells extended;
    ChangedCells id3v1;
    bool kind = false;
    bool fileAsRead = true;
    bool any() const { return extended.any() || id3v1.any(); }
};
EditorRowChanges ChangesOfEditorRow(const platform::StringGrid& sg, const platform::StringGrid& sgid3v1,
                                    int row);
// After a save of the row: the grids whose part reached the file are marked
// saved against the file as it is now, which is returned; none when neither
// did.
std::optional<platform::FileIdentity> MarkEditorRowWritten(platform::StringGrid& sg,
                                                           platform::StringGrid& sgid3v1, int row,
                                                           bool extended, bool id3v1);
// The file of the row was written by the program: the row stands for it as it
// is now, and the cells in `cols` hold what it holds.
void KeepEditorFile(platform::StringGrid& grid, int row, std::initializer_list<int> cols);
// Whether the row's file is still the one it was read from.
bool IsEditorFileAsRead(const platform::StringGrid& sg, int row);

// The full path of a row: `teFilePath` followed by `teFileName`.
std::string EditorRowPath(const platform::StringGrid& sg, int row);

}  // namespace sv
