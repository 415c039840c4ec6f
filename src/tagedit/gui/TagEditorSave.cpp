// The tag switches, saving the rows into their files, and closing the editor.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/SaveEditorTags.h"
#include "tagedit/TagSwitches.h"
#include "tagedit/gui/TagEditor.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

namespace {

// The progress dialog's view with what saving adds: the per-row option and
// the unknown-kind message.
class EditorSaveDialogView : public EditorSaveView {
  public:
    // Both references are kept, not copied, so the window and the dialog must outlive the view.
    // SaveTagsJobBody makes the view as a local for the length of one save.
    EditorSaveDialogView(TfrmTagEdit& editor, TimerJobView& dialog) : editor_(editor), dialog_(dialog) {}

    void Step(int done, int total) override { dialog_.Step(done, total); }
    void ShowItem(const std::string& text) override { dialog_.ShowItem(text); }
    void ShowCounter(int done, int total) override { dialog_.ShowCounter(done, total); }
    bool Cancelled() const override { return dialog_.Cancelled(); }
    // Read from the menu at each call, so a tick changed during the save counts from the next call
    // on. The two choices in EditorSaveOptions are fixed when the job body starts.
    bool RefreshInCatalog() const override { return editor_.mRefreshInCatalog->isChecked(); }
    // The argument stays unnamed because the message is the same whatever is passed.
    void ReportUnknownKind(const std::string&) override {
        platform::ShowError(nullptr, editor_.windowTitle(),
                            platform::toQString(Text(texts::UnknownTagVersion)));
    }

  private:
    TfrmTagEdit& editor_;
    TimerJobView& dialog_;
};

}  // namespace

// ---- Tag switches

void TfrmTagEdit::ApplyKindSwitch(bool id3v1Switch, bool on) {
    // The row numbers come from the grid of the selected tab, but kind and extension are read from
    // sg. That works because both grids list the same file in the same row.
    platform::StringGrid& grid = ActiveGrid();
    for (const int row : grid.selectedRows()) {
        // Row 0 is the header. The upper bound is sg's, since the selection may come from the
        // other grid.
        if (row <= 0 || row >= sg.rowCount())
            continue;
        const TagKind kind = EditorRowKind(sg, row);
        const std::string extension = LowerCaseExtension(sg.cell(teFileName, row));
        const TagKind after = id3v1Switch ? KindAfterID3v1Switch(kind, extension, on)
                                          : KindAfterExtendedSwitch(kind, extension, on);
        // Only rows whose kind really changes are written, and the change goes to both grids
        // together.
        if (after != kind)
            SetEditorRowKind(sg, sgid3v1, row, after);
    }
}

// Filling the fields can set the box too. Without this return, showing a row would be taken for a
// user's tick and could change the kinds of the selected rows.
void TfrmTagEdit::cbID3v1Click() {
    if (Flags.FieldsFilling())
        return;
    const bool on = cbID3v1->isChecked();
    ApplyKindSwitch(true, on);
    if (on) {
        if (ActiveGrid().selectedRows().size() > 1) {
            // Held to the end of this block, so that putting the marker into the edits does not
            // write it into the cells of the selected rows.
            const auto quiet = Flags.HoldSuppressFieldWrites();
            const QString marker = platform::toQString(NoChangesMarker());
            for (QLineEdit* edit : {edTrack1, edName1, edArtist1, edAlbum1, edYear1, edComment})
                edit->setText(marker);
            // The range includes both ends. These fields now stand for several rows, so they are
            // flagged as mixed along with showing the marker.
            for (int f = pfArtist1; f <= pfComment1; ++f) mixed_[static_cast<size_t>(f)] = true;
            cbGenre1->setCurrentIndex(0);
        }
    }
    EnableID3v1Fields(on);
    // The colours follow the kinds, which ApplyKindSwitch may just have changed. With highlighting
    // off this call clears them.
    ColorRowsByTagKind(mColorHighlight->isChecked());
}

void TfrmTagEdit::cbID3v2Click() {
    if (Flags.FieldsFilling())
        return;
    const bool on = cbID3v2->isChecked();
    ApplyKindSwitch(false, on);
    if (on) {
        // The fill shows the rows' extended cells, or the marker for several
        // rows, and sets the groups and commands for the new kinds.
        FillFieldsFromSelection();
    } else {
        // Switching off needs no refill: the groups are only disabled, and their texts stay as
        // they are.
        EnableExtendedFields(false);
        EnableLyricsAndPictures(false);
    }
    ColorRowsByTagKind(mColorHighlight->isChecked());
}

// ---- Saving

void TfrmTagEdit::mTagsRefreshClick() {
    // Trimming comes before the job because the job writes what the cells hold at that time.
    if (mDelSpacesAuto->isChecked())
        TrimEditorRows(sg, sgid3v1, sg.selectedRows(), frmDelSpaces->Options());
    grids_.ClearModified();
    int filesSaved = 0;
    // The count comes back through a captured local. When the job reports false, the fields and
    // the status text stay as they were.
    if (!RunTimerJob(Text(texts::SavingTags), "",
                     [this, &filesSaved](ProgressJobView& view) { filesSaved = SaveTagsJobBody(view); }))
        return;
    // The saved rows may show other texts now (an "ID3v1" row loses its lyrics).
    FillFieldsFromSelection();
    // Until the selection moves, the status tells what the save did and what
    // it left: rows edited but not selected wait for the close question.
    StatusPanels[1]->setText(
        platform::toQString(SaveStatusText(filesSaved, CountUnsavedEditorRows(sg, sgid3v1))));
}

int TfrmTagEdit::SaveTagsJobBody(TimerJobView& dialog) {
    const EditorSaveOptions options{mSaveID3v1->isChecked(), mSaveID3v2->isChecked()};
    EditorSaveDialogView view(*this, dialog);
    const EditorCatalogTarget catalog{&MainWindow().CatalogView(), &MainWindow().CatalogMaster(), Filtered};
    const EditorSaveResult result =
        SaveEditorRows(sg, sgid3v1, ActiveGrid().selectedRows(), options, catalog, view);
    // The status is refreshed only if the save changed the catalog, while the rating column below
    // is refreshed after each save.
    if (result.catalogChanged)
        MainWindow().RefreshCatalogStatus();
    MainWindow().RefreshRatingColumn();
    // Failures are gathered over the whole run and shown in one message, so one bad file does not
    // interrupt the others with a dialog.
    if (!result.failures.empty())
        platform::ShowError(this, windowTitle(), platform::toQString(TagWriteFailureText(result.failures)));
    return result.filesSaved;
}

// ---- Closing

bool TfrmTagEdit::FormCloseQuery() {
    // Edits in a grid count only while its tag is set to be saved. With mSaveID3v1 off, changed
    // cells in sgid3v1 alone raise no question.
    const bool unsaved = (mSaveID3v1->isChecked() && HasUnsavedEditorRows(sgid3v1)) ||
                         (mSaveID3v2->isChecked() && HasUnsavedEditorRows(sg));
    if (!unsaved)
        return true;
    const platform::DialogAnswer answer = platform::AskYesNoCancel(
        this, platform::toQString(ProductTitle), platform::toQString(Text(texts::SaveChangedTags)));
    // Cancel keeps the window open. No skips the save below and lets the window close with the
    // edits unwritten.
    if (answer == platform::DialogAnswer::Cancel)
        return false;
    if (answer == platform::DialogAnswer::Yes) {
        // The save covers selected rows only, so all data rows are selected first, in both grids
        // because either may be active. A grid of 18 columns and 5 rows gets {0, 1, 17, 4}, which
        // leaves out the header.
        for (platform::StringGrid* grid : {&sg, &sgid3v1})
            grid->setSelection({0, 1, grid->colCount() - 1, grid->rowCount() - 1});
        mTagsRefreshClick();
    }
    return true;
}

void TfrmTagEdit::FormClose() {
    if (mClearGrid->isChecked()) {
        for (platform::StringGrid* grid : {&sgid3v1, &sg}) {
            const platform::GridRect selection = grid->selection();
            // Cells are emptied before the grid shrinks to the header and one blank row, the state
            // IsEmpty tests for.
            grid->clearCells({0, 1, grid->colCount() - 1, grid->rowCount() - 1});
            grid->setRowCount(2);
            grid->clearRowColor(1);
            // The selected columns are kept and the row moves to the blank one: columns 3 to 5
            // become {3, 1, 5, 1}.
            grid->setSelection({selection.left, 1, std::max(selection.left, selection.right), 1});
            // Done after the clearing, so that undo cannot bring back rows of the list just
            // closed.
            grid->resetUndoHistory();
            grid->setMaxUndoLevels(50);
        }
        UpdateUndoRedoMenu();
        ClearTagFields(fgBoth, true);
        UpdateTagEditStatusBar();
    }
    // Runs on each close, whether or not the grids are cleared.
    playerHost_.GiveBack();
}

// The question comes first because FormClose may empty the grids, and a Cancel must find them
// untouched.
void TfrmTagEdit::reject() {
    if (!FormCloseQuery())
        return;
    FormClose();
    TForm::reject();
}

}  // namespace sv
