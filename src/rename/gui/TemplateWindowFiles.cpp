// The renaming windows' file list: listing the catalog's selected rows, and
// adding files and folder trees chosen on disk.
#include "catalog/CatalogColumn.h"
#include "jobs/gui/AddItemsWindow.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "rename/gui/TemplateWindow.h"

namespace sv {

void TemplateWindow::OpenFromCatalog() {
    const platform::StringGrid& view = MainWindow().CatalogView();
    // The worker lists the catalog's selected rows, or the explorer's selected items.
    const bool catalogEmpty = view.rowCount() <= 2 && view.cellView(ccFilePath, 1).empty();
    if (!catalogEmpty)
        RunListWorker(Listing().fromCatalog, MainWindow().Window(), Text(texts::ScanningTags), "");
    platform::ShowModal(this);
}

void TemplateWindow::mAddFilesClick() {
    const platform::DialogFilter filter = AudioFileOpenFilter(Listing().openFilter);
    const auto choice = platform::ChooseOpenFiles(this, {.title = WindowText(this, "mAddFiles"),
                                                         .filter = platform::toQString(filter.text),
                                                         .startPath = QString(),
                                                         .filterIndex = filter.allKnownIndex});
    if (!choice || choice->paths.isEmpty())
        return;
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    AddFiles(files);
}

void TemplateWindow::AddFiles(const std::vector<std::string>& files) {
    const FileListing listing = Listing();
    const std::vector<std::string> present = listing.listedPaths(*listing.names);
    RunListWorker(listing.addFiles, this, Text(texts::ScanningTags), "", &files, &present,
                  listing.firstNewRow(*listing.names));
    UpdateStatusBar();
}

// The add-items window asks for the folder itself, starting from the one it
// shows last, and lists the folder tree's audio files through the worker.
void TemplateWindow::mAddFolderClick() {
    const FileListing listing = Listing();
    const AddItemsWindow target{
        .target = listing.addItemsTarget,
        .grid = listing.names,
        .folderColumn = listing.folderColumn,
        .nameColumn = listing.nameColumn,
        .addFiles = [this, step = listing.addFiles](const std::vector<std::string>& files,
                                                    const std::vector<std::string>& present, int firstRow) {
            RunListWorker(step, this, Text(texts::ScanningTags), "", &files, &present, firstRow);
        }};
    frmAddItems->OpenForWindow(target, listing.firstNewRow(*listing.names), QString());
    UpdateStatusBar();
}

}  // namespace sv
