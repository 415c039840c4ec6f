// Services of the main window that every window uses: its items by name, the
// highlight colour, the shared edit and check-box menus, selecting a catalog
// row and the language items.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <span>

#include "app/GroupsPanel.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogScroll.h"
#include "catalog/gui/ColumnChooser.h"
#include "exchange/gui/DuplicateFinder.h"
#include "exchange/gui/Find.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/FileTypeBoxes.h"
#include "jobs/gui/NewCatalog.h"
#include "lang/Lang.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "settings/gui/Options.h"

namespace sv {

namespace {

// Gives the program's windows two shared context menus, a look-up of menu items by name and a way
// to bring a catalog row into view. The edit menu works in two stages: preparing it remembers a
// control and fits the items to its state, and a later click acts on that remembered control. A
// click in the check-box menu passes AdvPMCheckBoxesTag and the wanted change to a switch, which
// picks the window and its boxes. The menus must be built before the edit menu is prepared,
// because its items are found by object name.
constexpr std::array<const char*, 10> dupFinderBoxes = {"cbArtist",   "cbTitle",   "cbAlbum", "cbYear",
                                                        "cbGenre",    "cbBitrate", "cbFreq",  "cbDuration",
                                                        "cbFileName", "cbFileSize"};

enum class CheckChange { Invert, Check, Uncheck };

// Invert gives the opposite of the present state; Check gives true and Uncheck false whatever the
// box held.
bool Changed(bool checked, CheckChange change) {
    return change == CheckChange::Invert ? !checked : change == CheckChange::Check;
}

// The boxes of a group that its window has made; the rest are skipped.
void ChangeBox(QWidget* form, const QString& name, CheckChange change) {
    if (auto* box = form ? form->findChild<QCheckBox*>(name) : nullptr)
        box->setChecked(Changed(box->isChecked(), change));
}

void ChangeBoxes(QWidget* form, std::span<const char* const> names, CheckChange change) {
    for (const char* name : names) ChangeBox(form, QString::fromLatin1(name), change);
}

void ChangeTypeBoxes(QWidget* form, CheckChange change) {
    // The loop casts plain numbers, so the file types need values from 0 to AudioFileTypeCount - 1
    // without gaps.
    for (int type = 0; type < AudioFileTypeCount; ++type)
        ChangeBox(form, FileTypeBoxName(static_cast<AudioFileType>(type)), change);
}

// A tag with no case changes nothing. A window may not be made yet: ChangeBox tests its form for
// null, while the Find and column chooser cases use their windows directly and so test them here.
void ChangeCheckBoxGroup(int tag, CheckChange change) {
    switch (tag) {
        case TypeBoxesOfNewCatalog:
            ChangeTypeBoxes(frmNewCatalog, change);
            break;
        case FieldBoxesOfFind:
            if (frmFind)
                for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(Changed(box->isChecked(), change));
            break;
        case TypeBoxesOfAddItems:
            ChangeTypeBoxes(frmAddItems, change);
            break;
        case FieldBoxesOfDupFinder:
            ChangeBoxes(frmDupFinder, dupFinderBoxes, change);
            break;
        case ColumnChooserList:
            // Only the list changes; the grid follows when the chooser's OK is pressed.
            for (int i = 0; frmColumns && i < frmColumns->clb->count(); ++i) {
                QListWidgetItem* item = frmColumns->clb->item(i);
                // A partly checked entry counts as unchecked, so Invert checks it.
                item->setCheckState(Changed(item->checkState() == Qt::Checked, change) ? Qt::Checked
                                                                                       : Qt::Unchecked);
            }
            break;
        default:
            break;
    }
}

// Gives null for a null control, for other kinds of control and for a combo box that is not
// editable, as Qt gives such a box no line edit. The edit commands rely on this null to do
// nothing.
QLineEdit* InnerEdit(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

QString ControlText(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return {};
}

}  // namespace

QColor TfrmMain::GetHighlightColor() const {
    const TColor color = sv::GetHighlightColor(AdvToolBarOfficeStyler);
    // Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue
    // 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void TfrmMain::BuildSharedMenus() {
    AdvPMEdits = new QMenu(this);
    AdvPMEdits->setObjectName(QStringLiteral("AdvPMEdits"));
    struct EditItem {
        const char* name;
        const char* caption;
        void (TfrmMain::*command)();
    };
    static constexpr EditItem editItems[] = {
        {"pEdUndo", "Undo", &TfrmMain::pEdUndoClick},       {"pEdCut", "Cut", &TfrmMain::pEdCutClick},
        {"pEdCopy", "Copy", &TfrmMain::pEdCopyClick},       {"pEdPaste", "Paste", &TfrmMain::pEdPasteClick},
        {"pEdDelete", "Delete", &TfrmMain::pEdDeleteClick},
    };
    for (const EditItem& spec : editItems) {
        QAction* item = AdvPMEdits->addAction(QString::fromUtf8(spec.caption));
        item->setObjectName(QString::fromLatin1(spec.name));
        connect(item, &QAction::triggered, this, spec.command);
        // The disabled look-alike shown when the command cannot run.
        QAction* twin = AdvPMEdits->addAction(QString::fromUtf8(spec.caption));
        // PrepareEditPopup finds the twin by this same ending, so the two must change together.
        // The twin stands right after its item, so swapping them keeps the menu's order.
        twin->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Diz"));
        twin->setEnabled(false);
        twin->setVisible(false);
    }
    AdvPMEdits->addSeparator();
    QAction* selectAll = AdvPMEdits->addAction(QStringLiteral("Select All"));
    selectAll->setObjectName(QStringLiteral("pEdSelAll"));
    connect(selectAll, &QAction::triggered, this, &TfrmMain::pEdSelAllClick);

    AdvPMCheckBoxes = new QMenu(this);
    AdvPMCheckBoxes->setObjectName(QStringLiteral("AdvPMCheckBoxes"));
    const struct {
        const char* name;
        const char* caption;
        void (TfrmMain::*command)();
    } checkItems[] = {{"pInvert", "Invert Selection", &TfrmMain::pInvertClick},
                      {"pSelectAll", "Select All", &TfrmMain::pSelectAllClick},
                      {"pSelectNone", "Select None", &TfrmMain::pSelectNoneClick}};
    for (const auto& spec : checkItems) {
        QAction* item = AdvPMCheckBoxes->addAction(QString::fromUtf8(spec.caption));
        item->setObjectName(QString::fromLatin1(spec.name));
        connect(item, &QAction::triggered, this, spec.command);
    }
}

// Has to run before the menu opens, as it sets both the target of the edit commands and the look
// of the items. A null control leaves the earlier target and items as they were.
void TfrmMain::PrepareEditPopup(QWidget* control, bool combo) {
    if (!control)
        return;
    auto showPair = [this](const char* name, bool active) {
        Item(name)->setVisible(active);
        Item((std::string(name) + "Diz").c_str())->setVisible(!active);
    };
    editPopupTarget_ = control;
    Item("pEdUndo")->setStatusTip(control->objectName());
    QLineEdit* edit = InnerEdit(control);
    // Without an inner edit the disabled Undo is shown, except when combo is true: then the pair
    // stays as the last call left it.
    if (edit)
        showPair("pEdUndo", edit->isUndoAvailable());
    else if (!combo)
        showPair("pEdUndo", false);
    const bool hasSelection = edit && edit->hasSelectedText();
    for (const char* name : {"pEdCut", "pEdCopy", "pEdDelete"}) showPair(name, hasSelection);
    // Select All has no twin, so it is greyed out in place.
    Item("pEdSelAll")->setEnabled(!ControlText(control).isEmpty());
    showPair("pEdPaste", !QApplication::clipboard()->text().isEmpty());
}

void TfrmMain::EditContextPopup(const QPoint& pos) {
    groups_->SearchBoxPopup(pos);
}

void TfrmMain::PopupEditMenu(QWidget* control, const QPoint& globalPos) {
    PrepareEditPopup(control, false);
    AdvPMEdits->popup(globalPos);
}

// The commands act on the very control the menu was opened on; one that has
// gone since does nothing.
void TfrmMain::pEdUndoClick() {
    if (QLineEdit* edit = InnerEdit(editPopupTarget_))
        edit->undo();
}

void TfrmMain::pEdCutClick() {
    if (QLineEdit* edit = InnerEdit(editPopupTarget_))
        edit->cut();
}

void TfrmMain::pEdCopyClick() {
    if (QLineEdit* edit = InnerEdit(editPopupTarget_))
        edit->copy();
}

void TfrmMain::pEdPasteClick() {
    if (QLineEdit* edit = InnerEdit(editPopupTarget_))
        edit->paste();
}

void TfrmMain::pEdDeleteClick() {
    if (QLineEdit* edit = InnerEdit(editPopupTarget_))
        edit->del();
}

void TfrmMain::pEdSelAllClick() {
    if (QLineEdit* edit = InnerEdit(editPopupTarget_))
        edit->selectAll();
}

// The group is the one the tag names at the moment of the click, so the tag must be set before
// then.
void TfrmMain::pInvertClick() {
    ChangeCheckBoxGroup(AdvPMCheckBoxesTag, CheckChange::Invert);
}

void TfrmMain::pSelectAllClick() {
    ChangeCheckBoxGroup(AdvPMCheckBoxesTag, CheckChange::Check);
}

void TfrmMain::pSelectNoneClick() {
    ChangeCheckBoxGroup(AdvPMCheckBoxesTag, CheckChange::Uncheck);
}

void TfrmMain::LanguageItemClick(QAction* sender) {
    if (!sender || !frmOptions)
        return;
    // The tool tip is the text that picks the language, so it is more than a hint for the user.
    frmOptions->SelectLanguage(platform::toStdString(sender->toolTip()));
    frmOptions->cbLanguagesChange();
    menuBar()->update();
}

// Accepts rows 1 to rowCount() - 1; for any other row it returns false and leaves scroll position
// and selection alone.
bool TfrmMain::SelectCatalogGridRow(int row, bool columnFromFind) {
    if (row < 1 || row >= sg.rowCount())
        return false;
    platform::GridView* view = sgView;
    try {
        // At least 1, because the height is a divisor twice below.
        const int rowHeight = std::max(1, view->verticalHeader()->defaultSectionSize());
        // A viewport 600 high with rows of 20 has room for 30, but a grid with a rowCount() of 11
        // has only 10 rows after row 0, so the result is 10.
        const int visibleRows = std::min(view->viewport()->height() / rowHeight, sg.rowCount() - 1);
        if (const auto top = CenteredTopRow(row, sg.rowCount(), visibleRows, view->height() / rowHeight))
            view->scrollTo(view->indexOfCell(sg.currentCell().col, *top), QAbstractItemView::PositionAtTop);
    } catch (...) {
        // Scrolling is a courtesy; the row is selected all the same.
    }
    // The current column is kept unless the caller asks for the Find window's column and this grid
    // has a column of that number.
    int col = sg.currentCell().col;
    if (columnFromFind && frmFind && frmFind->sg.currentCell().col < sg.colCount())
        col = frmFind->sg.currentCell().col;
    // The selection totals follow the new selection by themselves.
    sg.setSelection({col, row, col, row});
    return true;
}

// Searches all levels below the window and gives null for an unknown name. Callers here use the
// result unchecked, so a name must match the object name given to the item, and that name should
// stay unique within the window.
QAction* TfrmMain::Item(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace sv
