// Filling the tag editor with files through the worker.
#include <QAction>

#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/TagEditor.h"
#include "tagedit/gui/TagEditorWorker.h"

namespace sv {

// Asks IsEmptyEditor first, so an empty editor yields no paths whatever its grid still holds. Row
// 0 carries no file.
std::vector<std::string> TfrmTagEdit::ListedFiles() const {
    std::vector<std::string> files;
    if (IsEmptyEditor())
        return files;
    for (int row = 1; row < sg.rowCount(); ++row) files.push_back(EditorRowPath(sg, row));
    return files;
}

void TfrmTagEdit::AddFiles(const std::vector<std::string>& files, const std::vector<int>& catalogRows,
                           const QObject* owner) {
    if (files.empty() || ProgressJobRunning())
        return;
    // The catalog row of file i is written ahead at first + i: with first 4 and catalog rows 7 and
    // 9, grid rows 4 and 5 get "7" and "9". An empty catalogRows writes nothing.
    const int first = FirstFreeEditorRow(sg);
    for (size_t i = 0; i < catalogRows.size() && i < files.size(); ++i)
        sgid3v1.setCell(v1CatalogRow, first + static_cast<int>(i), std::to_string(catalogRows[i]));
    const std::vector<std::string> present = ListedFiles();
    // The job holds files and present by reference, so it must end before this method returns.
    RunThreadedJob(Text(texts::ScanningTags), "", owner,
                   [&](ProgressPos& worker) { AddFilesToTagEditor(worker, *this, files, present); });
    ColorRowsByTagKind(mColorHighlight->isChecked());
    FillFieldsFromSelection();
    UpdateTagEditStatusBar();
    UpdateUndoRedoMenu();
}

}  // namespace sv
