// The timer-job runner of the progress dialog and the bodies it runs.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "platform/gui/MainWindowServices.h"
#include "cddb/DiscTitles.h"
#include "exchange/CopyMoveFiles.h"
#include "exchange/PlaylistImport.h"
#include "exchange/gui/Copymove.h"
#include "exchange/gui/Playlistimport.h"
#include "formats/mpeg/Id3Tags.h"
#include "jobs/FileNameTagsJob.h"
#include "jobs/TimerJobBodies.h"
#include "jobs/gui/Additems.h"
#include "jobs/gui/Progress.h"
#include "lang/Lang.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "player/gui/RatingJob.h"
#include "rename/gui/Filenametotag.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {

namespace {

// The dialog as the bodies see it.
class DialogJobView : public DropJobView {
  public:
    explicit DialogJobView(TfrmProgress& dialog) : dialog_(dialog) {}

    void Step(int done, int total) override { StepProgress(position_, last_, done, total); }
    void ShowItem(const std::string& text) override {
        dialog_.lblProgress->setText(platform::toQString(text));
    }
    void ShowCounter(int done, int total) override {
        // The hint keeps the plain caption while the label shows the counter.
        const std::string caption = platform::toStdString(dialog_.lblCaption->toolTip());
        dialog_.lblCaption->setText(platform::toQString(CaptionCounterText(caption, done, total)));
    }
    bool Cancelled() const override { return JobCancelled; }

    void BeginTagPhase() override {
        dialog_.btnCancel->setEnabled(true);
        dialog_.SetBarEndless(false);
        dialog_.SetBarPosition(0);
        const QString caption = platform::toQString(LangText("Strings", "22", "Scanning Tags..."));
        dialog_.lblCaption->setText(caption);
        dialog_.lblCaption->setToolTip(caption);
    }
    void ReportUnsupportedFile() override {
        // English only: the program has no language text for it.
        platform::ShowError(&dialog_, platform::toQString(ProductTitle),
                            QStringLiteral("Unsupported file format"));
    }
    void LetEventsThrough() override { QCoreApplication::processEvents(); }
    void EndDropJob() override {
        dialog_.SetBarEndless(false);
        dialog_.btnCancel->setEnabled(true);
    }

  private:
    TfrmProgress& dialog_;
    int position_ = 0;
    int last_ = 0;
};

void RunSaveCatalogTags(TfrmProgress& dialog, DialogJobView& view) {
    const TagWriteFailures failures = SaveCatalogTags(MainWindow().CatalogView(), view);
    if (!failures.empty())
        platform::ShowError(&dialog, platform::toQString(ProductTitle),
                            platform::toQString(TagWriteFailureText(failures)));
}

void RunAddDroppedFiles(DialogJobView& view) {
    ProcessParam.DropTooLongPaths =
        AddDroppedFiles(MainWindow().CatalogView(), ProcessParam.DropHandle, SystemCellFormat(), view);
    // The drop is released: the next drop brings its own list.
    ProcessParam.DropHandle.clear();
}

void RunAddItems(TfrmProgress& dialog, DialogJobView& view) {
    dialog.lblCaption->setToolTip(dialog.lblCaption->text());
    try {
        const AddItemsRequest request{ProcessParam.Items, ProcessParam.Value,
                                      frmAddItems->rbAddInEnd->isChecked()};
        if (request.items != nullptr)
            AddItemsToCatalog(MainWindow().CatalogView(), request, SystemCellFormat(), view,
                              [](int first, int count) { MainWindow().RemoveCatalogRows(first, count); });
    } catch (...) {
        // The rows stay as far as they were filled; the end steps still run.
    }
    ExplorerOutdated = true;
    CatalogSaved = false;
    // The explorer's up button and the rating pictures are refreshed here once
    // the explorer pane and the ratings exist.
    MainWindow().RefreshCatalogStatus();
}

void RunImportPlaylist(DialogJobView& view) {
    if (ProcessParam.Items != nullptr)
        ImportPlaylistFiles(MainWindow().CatalogView(), *ProcessParam.Items,
                            frmImportPlaylist->chbImportExisting->isChecked(), SystemCellFormat(), view);
}

// The copy/move job's view: the dialog's steps, and the overwrite question
// owned by the dialog. Its texts are not in the language files.
class DialogCopyMoveView : public CopyMoveView {
  public:
    DialogCopyMoveView(TfrmProgress& dialog, DialogJobView& steps) : dialog_(dialog), steps_(steps) {}

    void Step(int done, int total) override { steps_.Step(done, total); }
    void ShowItem(const std::string& text) override { steps_.ShowItem(text); }
    void ShowCounter(int done, int total) override { steps_.ShowCounter(done, total); }
    bool Cancelled() const override { return steps_.Cancelled(); }
    OverwriteAnswer AskOverwrite(const std::string& target) override {
        const QString text = QStringLiteral("File already exist: \n") + platform::toQString(target) +
                             QStringLiteral("\nOverwrite it?");
        switch (platform::AskYesNoCancel(&dialog_, QStringLiteral("Overwrite file?"), text)) {
            case platform::DialogAnswer::Yes:
                return OverwriteAnswer::Yes;
            case platform::DialogAnswer::No:
                return OverwriteAnswer::No;
            default:
                // As the dialog's own Cancel: the job stops after this file.
                dialog_.btnCancelClick();
                return OverwriteAnswer::Cancel;
        }
    }

  private:
    TfrmProgress& dialog_;
    DialogJobView& steps_;
};

void RunCopyMoveFiles(TfrmProgress& dialog, DialogJobView& view) {
    DialogCopyMoveView copyView(dialog, view);
    CopyMoveFiles(frmCopyMove->CopyMoveItems, ProcessParam.CopyFlag, copyView);
}

void RunWriteCddbTags(TfrmProgress& dialog, DialogJobView& view) {
    if (ProcessParam.Items == nullptr || ProcessParam.Items2 == nullptr)
        return;
    // The rows selected in the catalog view, or the explorer's selected items.
    platform::StringGrid& sg = MainWindow().CatalogView();
    const CddbWriteRequest request{CddbTargetRows(sg, MainWindow().SelectedFileRows()), *ProcessParam.Items,
                                   *ProcessParam.Items2, Filtered};
    if (!request.rows.empty())
        OpenID3Components(sg.cell(ccFilePath, request.rows.front()) +
                          sg.cell(ccFileName, request.rows.front()));
    const TagWriteFailures failures = WriteCddbTags(sg, MainWindow().CatalogMaster(), request, view);
    if (!failures.empty())
        platform::ShowError(&dialog, platform::toQString(ProductTitle),
                            platform::toQString(TagWriteFailureText(failures)));
}

void RunApplyFileNameTags(TfrmProgress& dialog, DialogJobView& view) {
    TfrmFNameTag& window = *frmFNameTag;
    const FileNameTagsJob job{.sg1 = &window.sg1,
                              .sg2 = &window.sg2,
                              .saveID3v1 = window.Item("mSaveID3v1")->isChecked(),
                              .saveID3v2 = window.Item("mSaveID3v2")->isChecked(),
                              .refreshInCatalog = window.Item("mRefreshInCatalog")->isChecked(),
                              .view = &MainWindow().CatalogView(),
                              .master = &MainWindow().CatalogMaster(),
                              .filtered = Filtered};
    const TagWriteFailures failures = ApplyFileNameTags(job, view);
    if (!failures.empty())
        platform::ShowError(&dialog, platform::toQString(ProductTitle),
                            platform::toQString(TagWriteFailureText(failures)));
}

}  // namespace

void TfrmProgress::TimerShowTimer() {
    TimerShow->stop();
    JobCancelled = false;
    try {
        RunTimerJobBody();
    } catch (...) {
        // A body that fails still ends its job: the dialog must not stay open
        // waiting for a Cancel that stops nothing.
    }
    if (!JobCancelled) {
        SetBarPosition(100);
        TimerClose->start();
    }
    ReleaseID3Components();
}

void TfrmProgress::RunTimerJobBody() {
    DialogJobView view(*this);
    switch (ProcessParam.JobKind) {
        case jkSaveCatalogTags:
            RunSaveCatalogTags(*this, view);
            break;
        case jkAddDroppedFiles:
            RunAddDroppedFiles(view);
            break;
        case jkAddItems:
            RunAddItems(*this, view);
            break;
        case jkSaveTagEditorTags:
            frmTagEdit->SaveTagsJobBody(view);
            break;
        case jkImportPlaylist:
            RunImportPlaylist(view);
            break;
        case jkCopyMoveFiles:
            RunCopyMoveFiles(*this, view);
            break;
        case jkWriteCddbTags:
            RunWriteCddbTags(*this, view);
            break;
        case jkApplyFileNameTags:
            if (frmFNameTag)
                RunApplyFileNameTags(*this, view);
            break;
        case jkSetRating:
            RunSetRatingJob(view, MainWindow().Window());
            break;
        default:
            // The bodies of the other kinds join here with their features.
            break;
    }
}

}  // namespace sv
