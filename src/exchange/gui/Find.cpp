/*
 * Searches the catalog view for a text, one checked column after another, and lists the matches in
 * a grid that leads back to the catalog. btnFindClick drives one FindRun that fills sg; after that
 * the selection in sg decides what the status bar, the Show, Explore and tag editor commands and
 * the file drag work on. ResultPath gives a result row's file, or an empty string where there is
 * no result, and CurrentCatalogRow finds that file's row in the catalog as it is now. A search
 * needs the main window's services and frmProgress to exist.
 */
#include "exchange/gui/Find.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "catalog/CatalogColumnRows.h"
#include "catalog/gui/ExploreFile.h"
#include "catalog/gui/TagEditorRequest.h"
#include "exchange/gui/FindSettingRows.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/ProductTitle.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridPlayInput.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/PathLabel.h"
#include "platform/gui/QtText.h"
#include "settings/SettingsStore.h"

namespace sv {

namespace {

// The status bar follows the selected result.
class SelectionWatch : public platform::StringGridObserver {
  public:
    explicit SelectionWatch(TfrmFind& window) : window_(window) {}
    void selectionChanged() override { window_.ShowSelectedPath(); }

  private:
    // A plain reference, so the watch may not outlive its window.
    TfrmFind& window_;
};

}  // namespace

TfrmFind::TfrmFind(QWidget* owner) : TForm(owner, "frmFind", QStringLiteral("Find"), {653, 600}) {
    // The callbacks registered here use fieldBoxes, which are still null at this point, so they
    // may run only once the constructor has filled them.
    registerTexts();
    setMinimumSize(535, 390);
    setModal(false);

    AdvGroupBoxFind = new QGroupBox(QStringLiteral("Find:"));
    AdvGroupBoxFind->setObjectName(QStringLiteral("AdvGroupBoxFind"));
    ComboBox = new QComboBox;
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    // The text to find is asked for by the group's title.
    platform::NameAfter(ComboBox, AdvGroupBoxFind);
    ComboBox->setEditable(true);
    // Without this Qt would add the typed text to the list itself on Return. The history is kept
    // by btnFindClick through RememberQuery instead.
    ComboBox->setInsertPolicy(QComboBox::NoInsert);
    ComboBox->setMaxVisibleItems(12);
    ComboBox->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ComboBox->lineEdit(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        MainWindow().PopupEditMenu(ComboBox, ComboBox->lineEdit()->mapToGlobal(pos));
    });
    connect(ComboBox->lineEdit(), &QLineEdit::returnPressed, this, &TfrmFind::btnFindClick);
    cbWholeWords = new QCheckBox(QStringLiteral("Whole Word"));
    cbWholeWords->setObjectName(QStringLiteral("cbWholeWords"));
    cbCaseSens = new QCheckBox(QStringLiteral("Match Case"));
    cbCaseSens->setObjectName(QStringLiteral("cbCaseSens"));
    auto* findLayout = new QVBoxLayout(AdvGroupBoxFind);
    findLayout->addWidget(ComboBox);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(cbWholeWords);
    optionRow->addWidget(cbCaseSens);
    optionRow->addStretch(1);
    findLayout->addLayout(optionRow);

    AdvGroupBoxFindIn = new QGroupBox(QStringLiteral("Find in:"));
    AdvGroupBoxFindIn->setObjectName(QStringLiteral("AdvGroupBoxFindIn"));
    AdvGroupBoxFindIn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvGroupBoxFindIn, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        MainWindow().PopupCheckBoxMenu(FieldBoxesOfFind, AdvGroupBoxFindIn->mapToGlobal(pos));
    });
    auto* fields = new QGridLayout(AdvGroupBoxFindIn);
    // Box i stands for FindFields[i] here, in the settings, in the search and in the language
    // pass. The shared index is the only tie between them, and fieldBoxes has 14 places, so
    // FindFields may not hold more entries than that.
    for (std::size_t i = 0; i < FindFields.size(); ++i) {
        auto* box =
            new QCheckBox(platform::toQString(CatalogColumnOf(FindFields[i].column).headerKey->english));
        box->setObjectName(QString::fromLatin1(FindFields[i].checkBox));
        fieldBoxes[i] = box;
        // The boxes run downwards, five to a column: box 7 lands in row 2 of column 1, and box 13
        // in row 3 of column 2.
        fields->addWidget(box, static_cast<int>(i % 5), static_cast<int>(i / 5));
    }

    btnFind = new QPushButton(QStringLiteral("Find"));
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnShow = new QPushButton(QStringLiteral("Show"));
    btnShow->setObjectName(QStringLiteral("btnShow"));
    btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // A focused button with auto default would take Return as its own click. With it off, the key
    // goes on to keyPressEvent, which searches.
    for (QPushButton* button : {btnFind, btnShow, btnClose}) button->setAutoDefault(false);
    connect(btnFind, &QPushButton::clicked, this, &TfrmFind::btnFindClick);
    connect(btnShow, &QPushButton::clicked, this, &TfrmFind::btnShowClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmFind::btnCloseClick);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnShow);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    // The results are read-only, since the path cells are what the commands and the drag use to
    // name files.
    sg.setCanEditCell([](int, int) { return false; });
    sgView = new platform::GridView(sg);
    sgView->setObjectName(QStringLiteral("sg"));
    // The window's one grid is called by the window.
    platform::NameAfter(sgView, this);
    sgView->fitColumnWidths();
    // Mouse events of an item view arrive at its viewport, not at the view, so that is where
    // eventFilter has to listen.
    sgView->viewport()->installEventFilter(this);
    connect(sgView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { btnShowClick(); });
    AdvPopupMenuSg = new QMenu(this);
    AdvPopupMenuSg->setObjectName(QStringLiteral("AdvPopupMenuSg"));
    QAction* pShowinCatalog = AdvPopupMenuSg->addAction(QStringLiteral("Show in Catalog"));
    pShowinCatalog->setObjectName(QStringLiteral("pShowinCatalog"));
    connect(pShowinCatalog, &QAction::triggered, this, &TfrmFind::btnShowClick);
    QAction* pExplore = AdvPopupMenuSg->addAction(QStringLiteral("Explore"));
    pExplore->setObjectName(QStringLiteral("pExplore"));
    connect(pExplore, &QAction::triggered, this, &TfrmFind::pExploreClick);
    QAction* pTagEdit = AdvPopupMenuSg->addAction(QStringLiteral("ID3-Tags Editor..."));
    pTagEdit->setObjectName(QStringLiteral("pTagEdit"));
    connect(pTagEdit, &QAction::triggered, this, &TfrmFind::pTagEditClick);
    AdvPopupMenuSg->addAction(sgView->fitColumnsCommand());
    AdvPopupMenuSg->addSeparator();
    // The files are passed as functions, so they come from the selection at the time of the call
    // and not from the empty grid of this moment. The list leaves out rows without a path, while
    // the current file can be an empty string.
    AddPlayerMenus(AdvPopupMenuSg, this,
                   {.selected =
                        [this] {
                            std::vector<std::string> files;
                            for (const int row : sg.selectedRows())
                                if (!ResultPath(row).empty())
                                    files.push_back(ResultPath(row));
                            return files;
                        },
                    .current = [this] { return ResultPath(sg.selection().top); }});
    sgView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgView, &QWidget::customContextMenuRequested, this, [this, pTagEdit](const QPoint& pos) {
        // The item reads as the main window's tag editor command does, in the current language.
        if (QAction* command = HasMainWindowServices() ? MainWindow().Item("mID3Edit") : nullptr)
            pTagEdit->setText(command->text());
        AdvPopupMenuSg->popup(sgView->viewport()->mapToGlobal(pos));
    });

    selectionWatch_ = std::make_unique<SelectionWatch>(*this);
    // sg gets a plain pointer while selectionWatch_ keeps the ownership, so the watch has to be
    // taken out again before it is destroyed.
    sg.addObserver(selectionWatch_.get());

    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    statusPanels[0] = new QLabel;
    // The second panel shows the current result's path.
    statusPanels[1] = new platform::PathLabel;
    // The count panel has no stretch, so the path panel gets the width that is left over.
    for (QLabel* panel : statusPanels) status->addWidget(panel, panel == statusPanels[0] ? 0 : 1);
    statusPanels[0]->setMinimumWidth(120);

    auto* top = new QHBoxLayout;
    auto* groups = new QVBoxLayout;
    groups->addWidget(AdvGroupBoxFind);
    groups->addWidget(AdvGroupBoxFindIn);
    top->addLayout(groups, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sgView, 1);
    layout->addWidget(status);
    SetResultHeaders();
    // Comes after the widgets are built, because ReadSettings writes straight into ComboBox and
    // the check boxes.
    RegisterFindSettings(*this);
}

TfrmFind::~TfrmFind() {
    // selectionWatch_ is declared after sg and therefore destroyed before it. Removing the watch
    // first keeps sg from holding a dangling pointer in between.
    sg.removeObserver(selectionWatch_.get());
    // The view goes before the grid it shows, without passing its last events here.
    sgView->viewport()->removeEventFilter(this);
    // Child widgets are otherwise deleted by the base class, which runs after the members are
    // gone, and the view would then still refer to a destroyed sg.
    delete sgView;
}

void TfrmFind::SetResultHeaders() {
    static constexpr std::array<const TextKey*, 6> catalogHeaders = {
        &texts::ColumnArtist, &texts::ColumnTitle, &texts::ColumnAlbum,
        &texts::ColumnYear,   &texts::ColumnTrack, &texts::ColumnGenre};
    // The column number is also the index into catalogHeaders, so the array has to keep the order
    // of the frc constants from artist to genre.
    for (int col = frcArtist; col <= frcGenre; ++col)
        sg.setCell(col, 0, Text(*catalogHeaders[static_cast<std::size_t>(col)]));
    sg.setCell(frcFoundAt, 0, Text(texts::ColumnFoundAt));
    sg.setCell(
        frcPath, 0,
        Text(texts::ColumnFilePath) + " " + Text(texts::ColumnJoinWord) + " " + Text(texts::ColumnFileName));
}

void TfrmFind::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnFindClick();
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmFind::ReadSettings(const SettingsStore& store) {
    ComboBox->clear();
    for (const std::string& query : ReadFindHistory(store)) ComboBox->addItem(platform::toQString(query));
    // Adding to an empty combo box makes the first item current. Index -1 undoes that, so the
    // window starts with an empty edit line and not with the last query.
    ComboBox->setCurrentIndex(-1);
    cbWholeWords->setChecked(readSettingBool(store, Setting::FindWholeWord));
    cbCaseSens->setChecked(readSettingBool(store, Setting::FindMatchCase));
    for (std::size_t i = 0; i < FindFields.size(); ++i)
        fieldBoxes[i]->setChecked(readSettingBool(store, FindFields[i].setting));
}

void TfrmFind::WriteSettings(SettingsStore& store) const {
    std::vector<std::string> recent;
    // Only the list items are stored. Text that was typed but never searched for is not among them
    // and is lost.
    for (int i = 0; i < ComboBox->count(); ++i)
        recent.push_back(platform::toStdString(ComboBox->itemText(i)));
    StoreFindHistory(store, recent);
    writeSettingBool(store, Setting::FindWholeWord, cbWholeWords->isChecked());
    writeSettingBool(store, Setting::FindMatchCase, cbCaseSens->isChecked());
    for (std::size_t i = 0; i < FindFields.size(); ++i)
        writeSettingBool(store, FindFields[i].setting, fieldBoxes[i]->isChecked());
}

// Runs the search in one go on the calling thread, with an event pass after each field so that the
// windows can repaint. The result grid, the count and the focus are settled at the end, when the
// progress window is hidden again.
void TfrmFind::btnFindClick() {
    // A second search would start from inside the first one's event passes.
    if (searching_ || ProgressJobRunning())
        return;
    searching_ = true;
    // The disabled button stops clicks only. Return calls this method directly, and there
    // searching_ is what turns the second call away.
    btnFind->setEnabled(false);
    // Taken before the list is rebuilt, because clearing the combo box empties its edit line as
    // well.
    const std::string query = platform::toStdString(ComboBox->currentText());
    // An empty query stays out of the history, but the search below runs with it all the same.
    if (!query.empty()) {
        std::vector<std::string> recent;
        for (int i = 0; i < ComboBox->count(); ++i)
            recent.push_back(platform::toStdString(ComboBox->itemText(i)));
        RememberQuery(recent, query);
        ComboBox->clear();
        for (const std::string& item : recent) ComboBox->addItem(platform::toQString(item));
        // Puts the query back into the edit line, which relies on RememberQuery having placed it
        // first.
        ComboBox->setCurrentIndex(0);
    }

    int checked = 0;
    for (const QCheckBox* box : fieldBoxes) checked += box->isChecked();
    frmProgress->SetBarPosition(0);
    frmProgress->lblCaption->setText(Translated(texts::Searching));
    // The loop below has no point at which it could be cancelled, so the button is off until the
    // progress window is hidden and then enabled again for its other users.
    frmProgress->btnCancel->setEnabled(false);
    frmProgress->show();

    const platform::StringGrid& catalog = MainWindow().CatalogView();
    statusPanels[0]->clear();
    // One run serves all the fields, so its count and its rule of listing a row once hold across
    // them. A run for each field would start both afresh.
    FindRun run(sg, query, {cbWholeWords->isChecked(), cbCaseSens->isChecked()}, catalog.rowCount());
    int done = 0;
    for (std::size_t i = 0; i < FindFields.size(); ++i) {
        if (fieldBoxes[i]->isChecked()) {
            // The box's caption is handed on as the place of the match, so results carry the
            // column name in the language of the moment of the search.
            const std::string foundAt = platform::toStdString(fieldBoxes[i]->text());
            frmProgress->lblProgress->setText(fieldBoxes[i]->text());
            QApplication::processEvents();
            run.SearchColumn(catalog, FindFields[i].column, foundAt);
            // The share counts finished fields in whole percent: with three checked boxes the bar
            // goes to 33, 66 and 100. The max keeps the divisor above zero.
            frmProgress->SetBarPosition(++done * 100 / std::max(checked, 1));
            ShowFoundCount(run.Found());
        }
        QApplication::processEvents();
    }
    frmProgress->hide();
    frmProgress->btnCancel->setEnabled(true);

    ShowFoundCount(run.Found());
    // Row 0 holds the headers, so this selects the first result.
    sg.setSelection({0, 1, 0, 1});
    // Called directly because the selection may have been on this cell before the search. The row
    // can then show another file although the selection did not move.
    ShowSelectedPath();
    if (run.Found() > 0)
        sgView->setFocus();
    else
        ComboBox->setFocus();
    btnFind->setEnabled(true);
    searching_ = false;
}

void TfrmFind::ShowFoundCount(int found) {
    statusPanels[0]->setText(Translated(texts::Found) + QStringLiteral(" ") + QString::number(found));
}

void TfrmFind::ShowSelectedPath() {
    statusPanels[1]->setText(platform::toQString(ResultPath(sg.selection().top)));
}

// The header row, a row out of range and a blank row all give an empty string, which callers read
// as no result. sg starts with two rows, so before the first search row 1 is in range and gives
// its blank cell.
std::string TfrmFind::ResultPath(int resultRow) const {
    return resultRow >= 1 && resultRow < sg.rowCount() ? sg.cell(frcPath, resultRow) : std::string();
}

int TfrmFind::CurrentCatalogRow(int resultRow) const {
    const std::string path = ResultPath(resultRow);
    if (path.empty())
        return -1;
    const platform::StringGrid& catalog = MainWindow().CatalogView();
    // Compares the path with folder and name without joining them. For "C:\Music\a.mp3" the folder
    // "C:\Music\" has 9 characters and the name 5, which makes the 14 of the path. Without the
    // size test a prefix and a suffix could overlap or leave a gap. The comparison is exact,
    // including upper and lower case.
    const auto holds = [&](int row) {
        const std::string_view folder = catalog.cellView(ccFilePath, row);
        return path.size() == folder.size() + catalog.cellView(ccFileName, row).size() &&
               path.starts_with(folder) && path.ends_with(catalog.cellView(ccFileName, row));
    };
    // Stays -1 when the cell is not readable as a number, which fails the range test below and
    // leads to the scan.
    int stored = -1;
    try {
        stored = std::stoi(sg.cell(frcCatalogRow, resultRow));
    } catch (...) {
        // Not a number: the row is looked up by its file below.
    }
    // Trying the stored row first spares the scan in the usual case. The range is tested before
    // holds reads the cells, as the catalog may have become shorter.
    if (stored >= 1 && stored < catalog.rowCount() && holds(stored))
        return stored;
    // The catalog changed since the search: the row is looked up by its file.
    for (int row = 1; row < catalog.rowCount(); ++row)
        if (holds(row))
            return row;
    return -1;
}

// There are three outcomes: a file still in the catalog is selected there and the window closes, a
// file that has left it brings a warning and the window stays, and a selection without a result
// just closes the window.
void TfrmFind::btnShowClick() {
    const int resultRow = sg.selection().top;
    const int row = CurrentCatalogRow(resultRow);
    if (row >= 1) {
        MainWindow().SelectCatalogRow(row, true, true);
    } else if (!ResultPath(resultRow).empty()) {
        platform::ShowWarning(
            this, platform::toQString(ProductTitle),
            platform::toQString(FormatText(texts::NoLongerInCatalog, {ResultPath(resultRow)})));
        return;
    }
    close();
}

void TfrmFind::pExploreClick() {
    if (const std::string path = ResultPath(sg.selection().top); !path.empty())
        ExploreFile(this, path);
}

void TfrmFind::pTagEditClick() {
    std::vector<TagEditorCandidate> candidates;
    for (const int resultRow : sg.selectedRows()) {
        const std::string path = ResultPath(resultRow);
        if (path.empty())
            continue;
        // The catalog may have changed since the search: the row is the one
        // that holds the file now, or none when the file left the catalog.
        candidates.push_back({path, CurrentCatalogRow(resultRow)});
    }
    OpenTagEditorOn(candidates, false);
}

void TfrmFind::btnCloseClick() {
    close();
}

std::vector<std::string> TfrmFind::SelectedPaths() const {
    std::vector<std::string> paths;
    for (const int row : sg.selectedRows())
        if (std::string path = ResultPath(row); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

// Builds the file drag from three events: a press arms it, a move far enough starts it, a release
// disarms it. All but the move that starts the drag are passed on, so the grid's own selecting
// goes on as usual.
bool TfrmFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgView->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto cell = sgView->cellOfIndex(sgView->indexAt(mouse->position().toPoint()));
            // A press inside a selection of one column with a file starts a drag of the files.
            const platform::GridRect selection = sg.selection();
            dragArmed_ = mouse->button() == Qt::LeftButton && cell &&
                         sg.isCellSelected(cell->col, cell->row) && selection.left == selection.right &&
                         !ResultPath(cell->row).empty();
            dragStart_ = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && dragArmed_) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both directions: 6 pixels across and 5 down make 11,
            // which is enough when the platform's distance is 10. Smaller moves count as an
            // unsteady click.
            if ((mouse->position().toPoint() - dragStart_).manhattanLength() >=
                QApplication::startDragDistance()) {
                // Disarmed before StartDrag, which does not return until the drag is over. The
                // release that ends a drag need not arrive here, and a later move would otherwise
                // start another one.
                dragArmed_ = false;
                StartDrag();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragArmed_ = false;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TfrmFind::StartDrag() {
    QList<QUrl> urls;
    for (const std::string& path : SelectedPaths())
        urls.push_back(QUrl::fromLocalFile(platform::toQString(path)));
    if (urls.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    // Neither object is deleted here: the drag takes over the data, and Qt disposes of the drag
    // after exec.
    auto* drag = new QDrag(sgView);
    drag->setMimeData(data);
    // The catalog's own files are not dropped back onto the catalog.
    QWidget* main = HasMainWindowServices() ? MainWindow().Window() : nullptr;
    // The earlier state is kept and put back, so a main window that took no drops before does not
    // begin to take them after the drag.
    const bool mainAcceptedDrops = main && main->acceptDrops();
    if (main)
        main->setAcceptDrops(false);
    // Blocks until the drop or its cancelling, which is why drops can be restored right after it.
    // Only copying is offered, so a target is not invited to move the files away.
    drag->exec(Qt::CopyAction);
    if (main)
        main->setAcceptDrops(mainAcceptedDrops);
}

}  // namespace sv
