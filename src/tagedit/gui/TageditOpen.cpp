// Filling the tag editor with files through the worker.
#include <QAction>

#include "jobs/gui/Progress.h"
#include "jobs/gui/Thprogrpos.h"
#include "lang/Lang.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {

// Row 0 holds no file, so the paths start at row 1. An empty editor gives an empty list without
// any row being read.
std::vector<std::string> TfrmTagEdit::ListedFiles() const {
    std::vector<std::string> files;
    if (IsEmptyEditor())
        return files;
    for (int row = 1; row < sg.rowCount(); ++row) files.push_back(EditorRowPath(sg, row));
    return files;
}

void TfrmTagEdit::AddFiles(const std::vector<std::string>& files, const std::vector<int>& catalogRows,
                           int owner) {
    if (files.empty())
        return;
    // When the job cannot start, nothing has been written to either grid yet.
    if (!StartProgressJob(LangText("Strings", "22", "Scanning Tags..."), "", jkSaveCatalogTags,
                          static_cast<JobOwner>(owner), true))
        return;
    // Catalog rows are entered from the first free row on, paired with the files by index; an
    // empty list writes none.
    const int first = FirstFreeEditorRow(sg);
    for (size_t i = 0; i < catalogRows.size() && i < files.size(); ++i)
        sgid3v1.setCell(v1CatalogRow, first + static_cast<int>(i), std::to_string(catalogRows[i]));
    const std::vector<std::string> present = ListedFiles();
    // The worker gets only the addresses of both lists, so they must outlive the run.
    ProgressPos worker({.mode = pmAddToTagEditor, .files = &files, .present = &present, .owner = this});
    RunThreadedJob(worker, static_cast<JobOwner>(owner));
    ColorRowsByTagKind(mColorHighlight->isChecked());
    FillFieldsFromSelection();
    UpdateTagEditStatusBar();
    UpdateUndoRedoMenu();
}

}  // namespace sv
