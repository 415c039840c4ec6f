/*
 * Lets the user choose a playlist and replaces the catalog with the files it names. btnPathClick
 * fills in the path, or passes a table file straight to the main window. btnImportClick first
 * makes sure that no job is running, that the present catalog may be given up and that the file
 * opens, and then has ImportList read the list into a separate grid. That grid reaches the main
 * window only after a whole run that named at least one file, so a failed import leaves the
 * catalog as it was.
 */
#include "exchange/gui/ImportPlaylist.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/ImportKinds.h"
#include "exchange/PlaylistImport.h"
#include "exchange/gui/PathWindowParts.h"
#include "formats/io/ByteSource.h"
#include "jobs/gui/ImportJob.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/FileError.h"
#include "platform/StringGrid.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

TfrmImportPlaylist::TfrmImportPlaylist(QWidget* owner)
    : TForm(owner, "frmImportPlaylist", QStringLiteral("Import Playlist"), {480, 300}) {
    registerTexts();
    rbtnScanTags = new QRadioButton(QStringLiteral("Scan Tags (Recommended)"));
    rbtnScanTags->setObjectName(QStringLiteral("rbtnScanTags"));
    rbtnSkip = new QRadioButton(QStringLiteral("Skip Scanning"));
    rbtnSkip->setObjectName(QStringLiteral("rbtnSkip"));
    // One of the two buttons has to be on from the start. ImportList asks only this one and takes
    // its being off as the choice to skip scanning.
    rbtnScanTags->setChecked(true);
    chbImportExisting = new QCheckBox(QStringLiteral("Import existing files only"));
    chbImportExisting->setObjectName(QStringLiteral("chbImportExisting"));
    BuildPathWindow(*this,
                    {.headline = QStringLiteral("Import Playlist"),
                     .subHeadline = QStringLiteral("Import M3U, WPL or PLS playlist"),
                     .pathCaption = QStringLiteral("Path to a playlist:"),
                     .optionsCaption = QStringLiteral("Options"),
                     .actionCaption = QStringLiteral("Import"),
                     .actionName = "btnImport"},
                    {rbtnScanTags, rbtnSkip, chbImportExisting},
                    {lblPathCaption, edPath, btnPath, gbOptions, btnImport, btnClose});
    // The button pointers get their widgets in BuildPathWindow, so the connections can only follow
    // it.
    connect(btnPath, &QPushButton::clicked, this, &TfrmImportPlaylist::btnPathClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmImportPlaylist::btnImportClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmImportPlaylist::btnCloseClick);
}

void TfrmImportPlaylist::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnImportClick();
        return;
    }
    TForm::keyPressEvent(event);
}

bool TfrmImportPlaylist::Opens(const std::string& path) {
    // The source is a temporary that is gone after the test, so the file is not kept open.
    // ImportList opens it again for reading.
    if (FileByteSource(path).isOpen())
        return true;
    // The FileError is not thrown here; it only supplies the wording of the message.
    platform::ShowError(this, windowTitle(),
                        platform::toQString(platform::FileError(path, "cannot be opened").what()));
    return false;
}

void TfrmImportPlaylist::btnPathClick() {
    MainWindowServices& main = MainWindow();
    const auto choice = platform::ChooseOpenFile(this, {.title = Translated(texts::Main_mImport),
                                                        .filter = QString::fromLatin1(ImportDialogFilter()),
                                                        .startPath = edPath->text(),
                                                        .filterIndex = main.ImportDialogFilterIndex()});
    if (!choice || choice->paths.isEmpty())
        return;
    // The filter is remembered as soon as a file is chosen, even if that file then turns out not
    // to open.
    main.SetImportDialogFilterIndex(choice->filterIndex);
    const std::string path = platform::toStdString(choice->paths.front());
    if (PlaylistFormOfPath(path)) {
        // The list is read when it is imported; one that cannot be opened is told now.
        if (Opens(path))
            edPath->setText(platform::toQString(path));
        return;
    }
    if (const ImportFileRow* form = ImportFormOfPath(path); form && form->kind == ImportKind::Table)
        main.ImportTableFile(path);
    // Reached for every choice that is not a playlist, so the window also closes when the file is
    // of no table form and nothing was imported.
    accept();
}

void TfrmImportPlaylist::btnImportClick() {
    MainWindowServices& main = MainWindow();
    // The import empties the catalog the running job works on.
    if (ProgressJobRunning() || !main.QuerySaveCatalog())
        return;
    const std::string path = platform::toStdString(edPath->text());
    if (path.empty()) {
        platform::ShowWarning(this, windowTitle(), platform::toQString(Text(texts::SpecifyPathToFile)));
        edPath->setFocus();
        return;
    }
    // A file that cannot be read changes nothing.
    if (!Opens(path))
        return;
    if (const std::optional<PlaylistKind> form = PlaylistFormOfPath(path)) {
        // On false the window stays open with its path and options, ready for another try.
        if (!ImportList(path, *form))
            return;
    } else {
        // Another file imports nothing, and the steps after an import run all the same.
        main.SetImportDialogFileName(path);
        ExplorerOutdated = true;
        main.RefreshAfterImport();
    }
    accept();
}

bool TfrmImportPlaylist::ImportList(const std::string& path, PlaylistKind form) {
    MainWindowServices& main = MainWindow();
    // The import works on this grid of its own, so whatever a broken run leaves in it is dropped
    // on return.
    platform::StringGrid rows(1, 1);
    PrepareImportRows(main.CatalogView(), rows);
    const bool scan = rbtnScanTags->isChecked();
    const bool existingOnly = chbImportExisting->isChecked();
    PlaylistRows read;
    // The job's function refers to the local variables here, and read is looked at once
    // RunImportJob is back, so the job has to be finished by then.
    const ImportRun run = RunImportJob(
        scan ? Text(texts::ScanningTags) : platform::toStdString(windowTitle()), path,
        [&](const ReadStep& step) {
            const PlaylistFileSource list(path);
            read = scan ? ImportPlaylistFiles(rows, form, list, path, existingOnly, SystemCellFormat(), step)
                        : FillRowsFromPlaylist(rows, form, list, path, existingOnly, step);
        });
    if (run.failure)
        platform::ShowError(this, windowTitle(), platform::toQString(*run.failure));
    // A run can fall short of whole without a failure text. It then ends here with no message, and
    // the catalog is untouched.
    if (!run.whole())
        return false;
    // Tested before the rows are handed over, so that a list naming no file cannot replace a
    // filled catalog.
    if (read.named == 0) {
        platform::ShowWarning(this, windowTitle(),
                              platform::toQString(FormatText(texts::PlaylistNamesNoFile, {path})));
        return false;
    }
    main.SetImportDialogFileName(path);
    main.TakeImportedCatalog(rows);
    return true;
}

void TfrmImportPlaylist::btnCloseClick() {
    reject();
}

}  // namespace sv
