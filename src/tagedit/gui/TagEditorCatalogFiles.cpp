/*
 * Narrows a list of catalog candidates to new, editable files on disk, hands them to the tag
 * editor and opens it. One set of paths starts with those the editor lists and grows with each
 * accepted one, so a path given twice is added once. The load must finish before the modal window
 * opens.
 */
#include "tagedit/gui/TagEditorCatalogFiles.h"

#include <QAction>
#include <QPushButton>

#include <filesystem>
#include <unordered_set>

#include "catalog/CatalogGrid.h"
#include "jobs/gui/Progress.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {

void OpenTagEditorOnCatalogFiles(const std::vector<TagEditorCandidate>& candidates, bool cancellable) {
    const std::vector<std::string> listed = frmTagEdit->ListedFiles();
    // Paths name files exactly: another letter case is another file.
    std::unordered_set<std::string> skipped(listed.begin(), listed.end());
    const bool linkRows = frmTagEdit->mRefreshInCatalog->isChecked();
    std::vector<std::string> files;
    std::vector<int> rows;
    for (const TagEditorCandidate& candidate : candidates) {
        // With an error code, a failing disk check skips the file instead of throwing.
        std::error_code error;
        if (skipped.contains(candidate.path) || !CanEditTags(candidate.path) ||
            !std::filesystem::is_regular_file(candidate.path, error))
            continue;
        skipped.insert(candidate.path);
        files.push_back(candidate.path);
        // rows stays empty or grows in step with files, since AddFiles pairs them by index.
        if (linkRows)
            rows.push_back(candidate.catalogRow);
    }
    if (!cancellable)
        frmProgress->btnCancel->setEnabled(false);
    frmTagEdit->AddFiles(files, rows, MainWindow().Window());
    frmProgress->btnCancel->setEnabled(true);
    platform::ShowModal(frmTagEdit);
}

}  // namespace sv
