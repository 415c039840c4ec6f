// Tag to File Name: Preview, the checks of the new names with their colours,
// the hand-edit check, and Rename with the catalog update.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "rename/NameValidation.h"
#include "rename/RenameFiles.h"
#include "rename/RenamePreview.h"
#include "rename/gui/TagToFileName.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

namespace {

void SetBold(QPushButton* button, bool bold) {
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

}  // namespace

void TfrmTagFName::mPreViewClick() {
    std::optional<TrimOptions> autoTrim;
    if (Item("mDelSpacesAuto")->isChecked())
        autoTrim = frmDelSpaces ? frmDelSpaces->Options() : TrimOptions{};
    PreviewNewNames(sg, sgTmp, platform::toStdString(Edit->currentText()), autoTrim);
    ValidateAllNames();
    EnableRenameCommand();
}

void TfrmTagFName::ValidateNewNames(int first, int end) {
    sv::ValidateNewNames(sg, first, end);
    ColorRenameStatus(cbShowColor->isChecked());
}

// A row without a colour of its own shows the grid's background, its picture included.
void TfrmTagFName::ColorRenameStatus(bool on) {
    if (on)
        sv::ColorRenameStatus(sg, colors_);
    else
        ClearRenameColors(sg);
}

// The bold caption points at the next step: Preview until a row can be renamed, then Rename.
void TfrmTagFName::EnableRenameCommand() {
    const bool available = RenameCommandAvailable(sg);
    btnRename->setEnabled(available);
    if (QAction* item = Item("mRename"))
        item->setEnabled(available);
    SetBold(btnPrev, !available);
    SetBold(btnRename, available);
}

void TfrmTagFName::mRenameClick() {
    const bool refreshCatalog = cbRefreshInCatalog->isChecked();
    RenameListedFiles(sg, colors_, [&](int row) {
        if (refreshCatalog)
            UpdateCatalogAfterRename(MainWindow().CatalogView(), MainWindow().CatalogMaster(),
                                     sg.cellView(rcCatalogRow, row), sg.cellView(rcNewName, row));
    });
    UpdateStatusBar();
}

void TfrmTagFName::NamesSelectionChanged() {
    sgTag = 1;
    const platform::GridCell current = sg.currentCell();
    if (current.col == rcNewName && current.row >= 1 && current.row < sg.rowCount())
        NameBeforeEdit = sg.cell(rcNewName, current.row);
    UpdateStatusBar();
}

void TfrmTagFName::NamesCellsEdited(const platform::GridRect& rect) {
    if (holdChecks)
        return;
    // A cell typed by hand (its editor still has the focus) gets the hand-edit
    // check; a paste or a cut checks every row.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && sgView->viewport()->isAncestorOf(focus) && rect.top == rect.bottom) {
        sgEditingDone(rect.top);
        return;
    }
    ValidateAllNames();
    EnableRenameCommand();
}

void TfrmTagFName::sgEditingDone(int row) {
    const RenameStatus status = CheckHandEditedName(sg, row, NameBeforeEdit);
    if (status != RenameStatus::None) {
        SetRenameStatus(sg, row, status);
        if (cbShowColor->isChecked())
            sg.setRowColor(row, status == RenameStatus::ByHand ? colors_.success : colors_.error);
    }
    NameBeforeEdit = sg.cell(rcNewName, row);
    EnableRenameCommand();
}

}  // namespace sv
