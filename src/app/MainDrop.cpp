// Files and folders dropped on the main window from the shell: the first name's
// extension decides whether they open a catalog, import a table or a playlist,
// or are added to the catalog.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/GroupsPanel.h"
#include "app/Main.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/DroppedFiles.h"
#include "catalog/gui/Filter.h"
#include "exchange/gui/ImportPlaylist.h"
#include "jobs/AddDroppedFiles.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "jobs/gui/TooLongPaths.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// The local files and folders of a drop; links to anything else are not ours to add.
std::vector<std::string> DroppedLocalNames(const QMimeData* data) {
    std::vector<std::string> names;
    if (!data || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            names.push_back(platform::toStdString(url.toLocalFile()));
    return names;
}

}  // namespace

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // A drag out of the catalog grid is not dropped back on its own window.
    if (!CatalogDragActive && !DroppedLocalNames(event->mimeData()).empty())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
    const std::vector<std::string> names = DroppedLocalNames(event->mimeData());
    if (names.empty())
        return;
    event->acceptProposedAction();
    WMDropFiles(names);
}

void TfrmMain::WMDropFiles(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    const std::string& first = names.front();
    const DropAction action = DropActionFor(first);
    if (action == DropAction::AddToCatalog) {
        AddDroppedFilesToCatalog(names);
        return;
    }
    if (!QuerySaveCatalog())
        return;
    switch (action) {
        case DropAction::OpenCatalog:
            if (groups_->Grouped())
                ShowAllCatalogRows();
            UpdateRecentList(first);
            LoadCatalog(first);
            RefreshRatingColumn();
            break;
        // An import shows every row once it has read its file; one stopped leaves the view as it was.
        case DropAction::ImportTable:
            ImportDialogFileName = first;
            ImportTableFile();
            break;
        case DropAction::ImportPlaylist:
            // The import window's path box takes the name; the window reads it when shown.
            if (auto* path = frmImportPlaylist->findChild<QLineEdit*>(QStringLiteral("edPath")))
                path->setText(platform::toQString(first));
            platform::ShowModal(frmImportPlaylist);
            break;
        case DropAction::AddToCatalog:
            break;
    }
}

void TfrmMain::AddDroppedFilesToCatalog(const std::vector<std::string>& names) {
    // The dropped items join the open catalog as a whole, not a group's subset of it.
    if (groups_->Grouped())
        ShowAllCatalogRows();
    int tooLongPaths = 0;
    if (!StartProgressJob(Text(texts::MakingFileList), "",
                          [this, &names, &tooLongPaths](ProgressJobView& view) {
                              tooLongPaths = AddDroppedFiles(sg, names, SystemCellFormat(), view);
                          }))
        return;
    frmProgress->btnCancel->setEnabled(false);
    frmProgress->SetBarEndless(true);
    ShowProgressModal();
    CatalogSaved = false;
    ExplorerOutdated = true;
    RefreshCatalogStatus();
    UpdateExplorerUpButton();
    ApplyColorHighlighting(true, true);
    CopyCatalogToMaster(sg, sgtmp);
    RefreshRatingColumn();
    ReportTooLongPaths(this, tooLongPaths);
}

}  // namespace sv
