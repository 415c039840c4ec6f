/*
 * Lets the user edit replacement pairs in a two-column grid under a heading row. The grid and the
 * case box are where the window keeps the list: SetList fills them and List reads them back, and
 * the settings, btnOKClick and CurrentReplaceList go through these two. The delete and fill code
 * both see to it that at least one data row is left. OK and reject alike run btnOKClick, so the
 * list is tidied before the window closes.
 */
#include "texttools/gui/AutoreplaceList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"
#include "texttools/gui/AutoreplaceListSettingRows.h"
#include "texttools/gui/ToolDialogParts.h"

namespace sv {

namespace {

constexpr int FindColumn = 0;
constexpr int ReplaceColumn = 1;

}  // namespace

TfrmSymbReplace::TfrmSymbReplace(QWidget* owner)
    : TForm(owner, "frmSymbReplace", QStringLiteral("Autoreplace List"), {420, 380}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeDialogHeading(this, QStringLiteral("Replace list"),
                                        QStringLiteral("Select text replacement parameters")));
    sg.setCell(FindColumn, 0, "Find Text");
    sg.setCell(ReplaceColumn, 0, "Replace Text");
    sgView = new platform::GridView(sg, this);
    sgView->setObjectName(QStringLiteral("sg"));
    sgView->fitColumnWidths();
    // The window's one grid is called by the window.
    platform::NameAfter(sgView, this);
    sgView->installEventFilter(this);
    layout->addWidget(sgView, 1);

    cbCase = new QCheckBox(QStringLiteral("Case sensitive"), this);
    cbCase->setObjectName(QStringLiteral("cbCase"));
    layout->addWidget(cbCase);

    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDel = new QPushButton(QStringLiteral("Delete"), this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Qt makes push buttons in a dialog auto-default, and Enter in the grid could then press one
    // of them.
    for (QPushButton* button : {btnAdd, btnDel, btnOK}) button->setAutoDefault(false);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDel);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSymbReplace::btnAddClick);
    connect(btnDel, &QPushButton::clicked, this, &TfrmSymbReplace::btnDelClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSymbReplace::btnOKClick);

    // Fills sg and sets cbCase, so it has to come after both exist; a later ReadSettings fills the
    // list anew.
    SetList(DefaultReplaceList());
    RegisterAutoreplaceListSettings(*this);
}

// As a child widget the view would be deleted by the base class, after the member sg is already
// gone, so it is deleted here by hand.
TfrmSymbReplace::~TfrmSymbReplace() {
    // The view goes before the grid it shows.
    delete sgView;
}

void TfrmSymbReplace::btnAddClick() {
    sg.insertRows(sg.rowCount(), 1);
    sg.setSelection({FindColumn, sg.rowCount() - 1, FindColumn, sg.rowCount() - 1});
}

void TfrmSymbReplace::btnDelClick() {
    // The last data row is emptied rather than removed, so that there is still a row to type in.
    if (sg.rowCount() <= 2) {
        sg.clearCells({FindColumn, 1, ReplaceColumn, 1});
        return;
    }
    const std::vector<int> rows = sg.selectedRows();
    platform::GridUpdate update(sg);
    // Goes from the bottom up, since a removal moves the rows below it: with 2 and 5 selected,
    // removing 2 first would turn 5 into 4. The heading row is passed over.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row >= 1 && *row < sg.rowCount())
            sg.removeRows(*row, 1);
    // Reached when all data rows were selected; one row comes back.
    if (sg.rowCount() < 2)
        sg.setRowCount(2);
}

void TfrmSymbReplace::btnOKClick() {
    ReplaceList list = List();
    TidyReplaceList(list.pairs);
    SetList(list);
    accept();
}

// OK is also the way out by Esc or the title bar. Esc in the grid drops an
// edit while a cell is edited, and otherwise leaves as well, so that a
// keyboard user is never held in the list.
void TfrmSymbReplace::reject() {
    // The base reject is not called, so the dialog ends as accepted here too.
    btnOKClick();
}

bool TfrmSymbReplace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Delete removes whole rows, Delete alone only empties the selected cells. Returning
        // true keeps the key from the view itself.
        if (key->key() == Qt::Key_Delete) {
            if (key->modifiers() & Qt::ControlModifier)
                btnDelClick();
            else
                sg.editClearSelection();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

ReplaceList TfrmSymbReplace::List() const {
    ReplaceList list;
    list.caseSensitive = cbCase->isChecked();
    for (int row = 1; row < sg.rowCount(); ++row)
        list.pairs.push_back({sg.cell(FindColumn, row), sg.cell(ReplaceColumn, row)});
    return list;
}

void TfrmSymbReplace::SetList(const ReplaceList& list) {
    platform::GridUpdate update(sg);
    // Heading plus one row per pair, and no fewer than 2: three pairs give 4 rows, an empty list
    // 2.
    sg.setRowCount(std::max<int>(2, static_cast<int>(list.pairs.size()) + 1));
    // For an empty list the loop below writes nothing, so this is what clears old text from row 1.
    sg.clearCells({FindColumn, 1, ReplaceColumn, sg.rowCount() - 1});
    for (size_t i = 0; i < list.pairs.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        sg.setCell(FindColumn, row, list.pairs[i].find);
        sg.setCell(ReplaceColumn, row, list.pairs[i].replace);
    }
    cbCase->setChecked(list.caseSensitive);
}

void TfrmSymbReplace::ReadSettings(const SettingsStore& store) {
    SetList(ReadReplaceList(store));
}

void TfrmSymbReplace::WriteSettings(SettingsStore& store) const {
    WriteReplaceList(store, List());
}

ReplaceList CurrentReplaceList() {
    return frmSymbReplace ? frmSymbReplace->List() : DefaultReplaceList();
}

}  // namespace sv
