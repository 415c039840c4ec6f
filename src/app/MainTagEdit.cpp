// The Tag Editor command: opens the editor on the selected catalog rows.
#include <QAction>

#include <filesystem>
#include <unordered_set>

#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "jobs/ProcessParam.h"
#include "platform/gui/Dialogs.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {

void TfrmMain::mID3EditClick() {
    // Opening the find window's rows instead while it is in front, and the
    // explorer pane's items, come with those windows.
    const bool catalogEmpty = sg.rowCount() == 2 && sg.cellView(ccFilePath, 1).empty();
    if (!catalogEmpty) {
        const std::vector<std::string> listed = frmTagEdit->ListedFiles();
        std::unordered_set<std::string> skipped(listed.begin(), listed.end());
        const bool linkRows = frmTagEdit->mRefreshInCatalog->isChecked();
        std::vector<std::string> files;
        std::vector<int> rows;
        for (const int row : sg.selectedRows()) {
            if (row <= 0 || row >= sg.rowCount())
                continue;
            std::string path = sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
            std::error_code error;
            if (skipped.contains(path) || !CanEditTags(path) ||
                !std::filesystem::is_regular_file(path, error))
                continue;
            skipped.insert(path);
            files.push_back(std::move(path));
            if (linkRows)
                rows.push_back(row);
        }
        frmTagEdit->AddFiles(files, rows, joMain);
    }
    platform::ShowModal(frmTagEdit);
}

}  // namespace sv
