#pragma once
// Saving the tag editor's rows into their files, each by its tag kind, and
// taking the results into the catalog rows they came from. Runs on the
// user-interface thread as the body of a timer job.
#include <optional>
#include <string>
#include <vector>

#include "jobs/TagWriteFailures.h"
#include "jobs/TimerJobView.h"
#include "platform/FileIdentity.h"
#include "platform/StringGrid.h"
#include "texttools/TextTools.h"

namespace sv {

struct EditorSaveOptions {
    bool save1 = true;  // "Save ID3v1"
    bool save2 = true;  // "Save ID3v2"
};

// The catalog grids the rows go back into; no view means no catalog.
struct EditorCatalogTarget {
    platform::StringGrid* view = nullptr;
    platform::StringGrid* master = nullptr;
    bool filtered = false;
};

class EditorSaveView : public TimerJobView {
  public:
    // Read before each row: the option may change while the job runs.
    virtual bool RefreshInCatalog() const = 0;
    // A row whose kind names no tag the editor writes.
    virtual void ReportUnknownKind(const std::string& path) = 0;
};

struct EditorSaveResult {
    // Files a writer failed on, with the reasons; their rows stay unsaved.
    TagWriteFailures failures;
    // A linked catalog row took values.
    bool catalogChanged = false;
    // Files that took a row's edits.
    int filesSaved = 0;
};

// Trims the tag texts of `rows` of both grids (not the Image cell) that the
// user changed since the file was read, by the trim options.
void TrimEditorRows(platform::StringGrid& sg, platform::StringGrid& sgid3v1, const std::vector<int>& rows,
                    const TrimOptions& options);

// Writes `rows` (top first), and no row between them. Each file gets a record of its own filled
// only from its row, so nothing of one file reaches the next. A row that was
// written is marked saved; a row whose writer fails is listed and the job
// goes on. A file whose type takes no tags (Speex) is passed over, unsaved,
// and its catalog row is left alone. Stops after the row at hand when
// cancelled.
EditorSaveResult SaveEditorRows(platform::StringGrid& sg, platform::StringGrid& sgid3v1,
                                const std::vector<int>& rows, const EditorSaveOptions& options,
                                const EditorCatalogTarget& catalog, EditorSaveView& view);

// The catalog row linked to editor row `row` takes the row's values: kind is
// the row's, `written` the file as its write left it ("" in ccChanged, and its
// size and date), none when it took nothing ("+").
void RefreshLinkedCatalogRow(const platform::StringGrid& sg, const platform::StringGrid& sgid3v1, int row,
                             const EditorSaveOptions& options, const EditorCatalogTarget& catalog,
                             const std::optional<platform::FileIdentity>& written);

}  // namespace sv
