/*
 * Runs the duplicate search window: the checked criteria boxes choose the columns to compare, the
 * catalog view is searched, and the hits fill the member grid sg. That grid is the state the
 * commands share: row 0 holds the headers, results begin at row 1, and the check state of a row
 * lives there too. Commands on checked rows read it to remove catalog rows, trash files or open
 * the copy/move window. After a change to results or checks EnablePopupItems has to run, or menu
 * items and shortcuts keep their old state. Hiding the window saves the criteria.
 */
#include "exchange/gui/DuplicateFinder.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

#include "exchange/DuplicateChecks.h"
#include "exchange/gui/CopyMove.h"
#include "exchange/gui/DuplicateFinderSettingRows.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/KeptSelection.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "platform/TextFormat.h"
#include "platform/Trash.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridPlayInput.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/PathLabel.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

using platform::toQString;

constexpr QSize WindowSize{800, 600};
constexpr QSize WindowMinimum{600, 280};
// File icons are the grid's pictures from this id on; 1 and 2 are the check boxes.
constexpr platform::GridObjectId FirstIconId = 16;
constexpr int IconSize = 16;
constexpr platform::GridColor DefaultBandsPrimary = 16248808;

struct CriterionBox {
    const char* name;
    const TextKey* header;
    Setting setting;
};
// The position in this table is the criterion's number. btnSearchClick copies the box at index i
// into criteria[i], so the order has to agree with the one SearchDuplicates expects; swapping two
// rows here would compare the wrong columns under the right captions.
constexpr std::array<CriterionBox, DupCriterionCount> CriterionBoxes = {{
    {"cbArtist", &texts::ColumnArtist, Setting::DupFinderArtist},
    {"cbTitle", &texts::ColumnTitle, Setting::DupFinderTitle},
    {"cbAlbum", &texts::ColumnAlbum, Setting::DupFinderAlbum},
    {"cbYear", &texts::ColumnYear, Setting::DupFinderYear},
    {"cbGenre", &texts::ColumnGenre, Setting::DupFinderGenre},
    {"cbBitrate", &texts::ColumnBitrate, Setting::DupFinderBitrate},
    {"cbFreq", &texts::ColumnFrequency, Setting::DupFinderFrequency},
    {"cbDuration", &texts::ColumnDuration, Setting::DupFinderDuration},
    {"cbFileName", &texts::ColumnFileName, Setting::DupFinderFileName},
    {"cbFileSize", &texts::ColumnFileSize, Setting::DupFinderFileSize},
}};

// Listed in grid column order: the constructor writes entry n into row 0 of column n, so the order
// must follow the column numbers used when the grid is filled.
constexpr std::array<const TextKey*, DupVisibleColumnCount> ResultHeaders = {
    &texts::ColumnFilePath, &texts::ColumnFileName,  &texts::ColumnArtist,   &texts::ColumnTitle,
    &texts::ColumnAlbum,    &texts::ColumnYear,      &texts::ColumnTrack,    &texts::ColumnGenre,
    &texts::ColumnBitrate,  &texts::ColumnFrequency, &texts::ColumnDuration, &texts::ColumnFileSize,
};
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// symlink_status looks at the entry itself and does not follow it, so a symbolic link whose target
// is gone still counts as there. The error_code keeps a failing lookup from throwing.
bool FileIsThere(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

TfrmDupFinder::TfrmDupFinder(QWidget* owner)
    : TForm(owner, "frmDupFinder", QStringLiteral("Search for Duplicates"), WindowSize) {
    registerTexts();
    setMinimumSize(WindowMinimum);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    AdvGroupBox = Named(new QGroupBox(QStringLiteral("Search in columns:")), "AdvGroupBox");
    AdvGroupBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvGroupBox, &QWidget::customContextMenuRequested, this, &TfrmDupFinder::AdvGroupBoxContextPopup);
    auto* boxes = new QGridLayout(AdvGroupBox);
    constexpr int BoxesPerRow = 5;
    for (int i = 0; i < DupCriterionCount; ++i) {
        const CriterionBox& spec = CriterionBoxes[static_cast<size_t>(i)];
        auto* box = Named(new QCheckBox(Translated(*spec.header)), spec.name);
        box->setChecked(settingSpec(spec.setting).defaultText == "1");
        criterionBoxes[static_cast<size_t>(i)] = box;
        // Five boxes to a row: index 7, the duration box, lands in row 1, column 2. Ten criteria
        // fill rows 0 and 1, which leaves row 2 for the case box below.
        boxes->addWidget(box, i / BoxesPerRow, i % BoxesPerRow);
    }
    cbCaseSensitive = Named(new QCheckBox(QStringLiteral("Search case sensitive")), "cbCaseSensitive");
    cbCaseSensitive->setChecked(true);
    boxes->addWidget(cbCaseSensitive, 2, 0, 1, BoxesPerRow);

    btnSearch = Named(new QPushButton(QStringLiteral("Find")), "btnSearch");
    btnShow = Named(new QPushButton(QStringLiteral("Show")), "btnShow");
    btnClose = Named(new QPushButton(QStringLiteral("Close")), "btnClose");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnSearch, btnShow, btnClose}) {
        // Enter searches wherever the focus is (keyPressEvent), never a default button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    connect(btnSearch, &QPushButton::clicked, this, &TfrmDupFinder::btnSearchClick);
    connect(btnShow, &QPushButton::clicked, this, &TfrmDupFinder::btnShowClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmDupFinder::btnCloseClick);

    for (int col = 0; col < DupVisibleColumnCount; ++col)
        sg.setCell(col, 0, Text(*ResultHeaders[static_cast<size_t>(col)]));
    sg.hideColumn(drcCatalogRow);
    sg.hideColumn(drcGroupMark);
    // Only the check box of a row changes; no text is edited.
    sg.setCanEditCell([](int, int) { return false; });
    sgView = Named(new platform::GridView(sg), "sg");
    // The window's one grid is called by the window.
    platform::NameAfter(sgView, this);
    sgView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Two functions drive the check boxes. The first answers for a cell: no value means no box,
    // which is the case outside the path column and in rows whose path cell carries no grid
    // object. The second stores a click through sgCheckBoxClick, so the count and the menu follow.
    sgView->gridModel().setCheckBoxes(
        [this](int col, int row) -> std::optional<bool> {
            if (col != drcFilePath || sg.object(drcFilePath, row) == platform::kNoGridObject)
                return std::nullopt;
            return IsDuplicateChecked(sg, row);
        },
        [this](int, int row, bool checked) { sgCheckBoxClick(row, checked); });
    sgView->setPictureProvider([this](platform::GridObjectId id) { return IconPicture(id); });
    sgView->fitColumnWidths();
    sgView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgView, &QWidget::customContextMenuRequested, this, &TfrmDupFinder::AdvPopupMenuSgPopup);
    connect(sgView, &platform::GridView::cellDoubleClicked, this,
            [this](int, int row) { sgDblClickCell(row); });
    connect(&sgView->gridModel(), &platform::GridTableModel::gridSelectionChanged, this,
            &TfrmDupFinder::sgSelectionChanged);

    AdvStatusBar = Named(new QStatusBar, "AdvStatusBar");
    AdvStatusBar->setSizeGripEnabled(true);
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        // The second panel shows the current row's path.
        statusPanels[i] = i == 1 ? new platform::PathLabel : new QLabel;
        statusPanels[i]->setObjectName(QStringLiteral("AdvStatusBarPanel%1").arg(i));
        // A QLabel guesses the text format by default, so a file name that looks like HTML could
        // be shown as formatted text instead of literally.
        statusPanels[i]->setTextFormat(Qt::PlainText);
        AdvStatusBar->addWidget(statusPanels[i], i == 0 ? 0 : 1);
    }
    statusPanels[0]->setMinimumWidth(180);

    auto* top = new QHBoxLayout;
    top->addWidget(AdvGroupBox, 1);
    top->addLayout(buttons);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(6, 6, 6, 0);
    layout_->addLayout(top);
    layout_->addWidget(sgView, 1);
    layout_->addWidget(AdvStatusBar);

    // The menu needs sgView, which receives its shortcut actions, and the settings need the
    // criteria boxes, so both steps come after the widgets are built.
    BuildPopupMenu();
    if (RegIni)
        ReadSettings(*RegIni);
    RegisterDuplicateFinderSettings(*this);
}

TfrmDupFinder::~TfrmDupFinder() {
    // The view watches the grid member: it must go before the grid does.
    delete sgView;
}

// Adds one item to the popup menu. With an empty shortcut it lives in the menu alone. With a null
// command nothing is connected, and the caller connects the returned action itself, as for
// copying, whose target is the grid view, and for the footer, which needs the checked state.
QAction* TfrmDupFinder::AddPopupItem(const char* name, const QString& caption, const QKeySequence& shortcut,
                                     void (TfrmDupFinder::*command)()) {
    QAction* item = AdvPopupMenuSg->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        // The shortcuts work while the grid has the focus.
        item->setShortcutContext(Qt::WidgetShortcut);
        // A widget shortcut fires only for a widget the action has been added to, so membership in
        // the menu alone would leave the keys dead in the grid.
        sgView->addAction(item);
    }
    if (command)
        connect(item, &QAction::triggered, this, command);
    return item;
}

void TfrmDupFinder::BuildPopupMenu() {
    AdvPopupMenuSg = Named(new QMenu(this), "AdvPopupMenuSg");
    // Takes the caption of the main window's item of that name as it reads when the menu is built,
    // or the fallback when there is no such item.
    const auto mainCaption = [](const char* name, const char* fallback) {
        const QAction* item = MainWindow().Item(name);
        return item ? item->text() : QString::fromUtf8(fallback);
    };
    AddPopupItem("pSelectAll", QStringLiteral("Select all"), {}, &TfrmDupFinder::pSelectAllClick);
    AddPopupItem("pSelectNone", QStringLiteral("Select none"), {}, &TfrmDupFinder::pSelectNoneClick);
    AddPopupItem("pInverseSelection", QStringLiteral("Inverse selection"), {},
                 &TfrmDupFinder::pInverseSelectionClick);
    AdvPopupMenuSg->addSeparator();
    QAction* copy = AddPopupItem("pCopy", QStringLiteral("Copy text to clipboard"), {}, nullptr);
    connect(copy, &QAction::triggered, sgView, &platform::GridView::copyToClipboard);
    AddPopupItem("pShowinCatalog", QStringLiteral("Show in Catalog"), {}, &TfrmDupFinder::btnShowClick);
    AddPopupItem("pRemovefromCatalog", QStringLiteral("Remove from Catalog"),
                 QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmDupFinder::pRemovefromCatalogClick);
    AdvPopupMenuSg->addSeparator();
    AddPopupItem("pCopyMove", mainCaption("mCopyMove", "Copy / Move Files..."),
                 QKeySequence(Qt::CTRL | Qt::Key_M), &TfrmDupFinder::pCopyMoveClick);
    AddPopupItem("pDeleteFile", QStringLiteral("Delete File"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                 &TfrmDupFinder::pDeleteFileClick);
    AddPopupItem("pExplore", QStringLiteral("Explore"), QKeySequence(Qt::CTRL | Qt::Key_E),
                 &TfrmDupFinder::pExploreClick);
    AdvPopupMenuSg->addSeparator();
    QAction* footer = AddPopupItem("pSearchFooter", mainCaption("mSearchFooter", "Search Footer"),
                                   QKeySequence(Qt::CTRL | Qt::Key_F), nullptr);
    footer->setCheckable(true);
    connect(footer, &QAction::triggered, this,
            [this](bool shown) { platform::ShowSearchFooter(sgView, shown); });
    AdvPopupMenuSg->addAction(sgView->fitColumnsCommand());
    AdvPopupMenuSg->addSeparator();
    const struct {
        const char* menu;
        const char* menuName;
        const char* fallback;
        const char* play;
        const char* add;
    } players[] = {{"pWinamp", "mWinAmp", "Winamp Controls", "pPlayWinamp", "pAddWinamp"},
                   {"pWMP", "mWMP", "Media Player Controls", "pPlayWMP", "pAddWMP"},
                   {"pIntPlayer", "mIntPlayer", "Built-in Player Controls", "pPlayInt", "pAddInt"}};
    for (const auto& player : players) {
        QMenu* menu = AdvPopupMenuSg->addMenu(mainCaption(player.menuName, player.fallback));
        menu->menuAction()->setObjectName(QString::fromLatin1(player.menu));
        menu->addAction(QStringLiteral("Play File"))->setObjectName(QString::fromLatin1(player.play));
        menu->addAction(QStringLiteral("Add to Playlist"))->setObjectName(QString::fromLatin1(player.add));
    }
    // The checked files go to the players; the single-file commands take the current row.
    ConnectPlayerItems(this, {.selected = [this] { return GetCheckedDuplicateFiles(); },
                              .current =
                                  [this] {
                                      const int row = sg.selection().top;
                                      return row >= 1 && row < sg.rowCount() ? DuplicateRowPath(sg, row)
                                                                             : std::string();
                                  }});
    EnablePopupItems();
}

// Two levels: some items need results, others at least one checked row as well. With four results
// and none checked, Explore works but Delete File is grey. Disabling an action silences its
// shortcut too, so a stale state would also affect the keys. A name without an item is passed
// over.
void TfrmDupFinder::EnablePopupItems() {
    const bool results = HasDuplicateResults(sg);
    const bool checked = results && CountCheckedDuplicates() > 0;
    const auto enable = [this](const char* name, bool on) {
        if (auto* item = AdvPopupMenuSg->findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    for (const char* name :
         {"pSelectAll", "pSelectNone", "pInverseSelection", "pCopy", "pShowinCatalog", "pExplore"})
        enable(name, results);
    for (const char* name : {"pRemovefromCatalog", "pCopyMove", "pDeleteFile"}) enable(name, checked);
}

// Read afresh at each call rather than kept, so a changed colour setting takes hold the next time
// rows are coloured.
platform::GridColor TfrmDupFinder::BandColor() const {
    if (!RegIni)
        return DefaultBandsPrimary;
    return DupBandColor(
        static_cast<platform::GridColor>(readSettingInteger(*RegIni, Setting::ColorsBandsPrimaryColor,
                                                            static_cast<int32_t>(DefaultBandsPrimary))),
        static_cast<platform::GridColor>(readSettingInteger(*RegIni, Setting::ColorsBandsSecondaryColor)),
        static_cast<platform::GridColor>(readSettingInteger(*RegIni, Setting::ColorsGridBackground)));
}

void TfrmDupFinder::btnSearchClick() {
    statusPanels[0]->setText(Translated(texts::Searching));
    // The search below runs in this same call and the event loop gets no turn until it ends, so
    // without an immediate repaint the notice might not be seen.
    statusPanels[0]->repaint();
    DupCriteria criteria{};
    for (size_t i = 0; i < criteria.size(); ++i) criteria[i] = criterionBoxes[i]->isChecked();
    const platform::StringGrid& catalog = MainWindow().CatalogView();
    const DuplicateList list = SearchDuplicates(catalog, criteria, cbCaseSensitive->isChecked());
    {
        const platform::GridUpdate update(sg);
        // Files picked in the last results stay picked where they are found again.
        const platform::KeptSelection picked(sg, {drcFilePath, drcFileName});
        // The selection is noted before this call replaces the rows and restored after it. Colours
        // and icons come last, since they belong to the new rows.
        FillDuplicateGrid(catalog, list, sg);
        picked.restoreTo(sg);
        DecorateDuplicateRows(sg, BandColor());
        if (HasDuplicateResults(sg))
            SetFileIcons();
    }
    statusPanels[0]->setText(Translated(texts::Found) + QStringLiteral(" ") +
                             QString::number(CountDuplicatesBeyondFirst(list)));
    EnablePopupItems();
    // The same row number may now hold another file without the selection having moved, so the
    // path panel is refreshed by hand.
    sgSelectionChanged();
}

void TfrmDupFinder::SetFileIcons() {
    for (int row = 1; row < sg.rowCount(); ++row) {
        const std::string extension =
            platform::asciiLowerCase(platform::extractFileExt(sg.cellView(drcFileName, row)));
        // The size is taken before the insertion, so ids run without gaps: the first extension
        // gets 16, the second 17, and meeting the first again returns 16 with added false. The
        // maps are members and are not cleared here, so a later search reuses the icons already
        // found. Lower-casing lets MP3 and mp3 share an entry.
        auto [at, added] = iconIds_.try_emplace(extension, FirstIconId + static_cast<int>(iconIds_.size()));
        if (added) {
            // The icon of the file type, found by the name alone: the file is never opened.
            const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + toQString(extension),
                                                                   QMimeDatabase::MatchExtension);
            // Three choices in turn: the theme's icon for the exact type, its icon for the general
            // kind, and the style's plain file icon if the theme has neither.
            QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
            if (icon.isNull())
                icon = style()->standardIcon(QStyle::SP_FileIcon);
            icons_[at->second] = icon.pixmap(IconSize, IconSize);
        }
        sg.setObject(drcFileName, row, at->second);
    }
}

QPixmap TfrmDupFinder::IconPicture(platform::GridObjectId id) const {
    const auto found = icons_.find(id);
    return found == icons_.end() ? QPixmap() : found->second;
}

// Selects the catalog row behind the current result. With the current cell on the header or no
// catalog row found, nothing is selected, but the window closes all the same.
void TfrmDupFinder::btnShowClick() {
    const int row = sg.currentCell().row;
    const int catalogRow =
        row >= 1 && row < sg.rowCount() ? ResolveCatalogRow(MainWindow().CatalogView(), sg, row) : -1;
    if (catalogRow >= 1)
        MainWindow().SelectCatalogRow(catalogRow, true, false);
    btnCloseClick();
}

void TfrmDupFinder::btnCloseClick() {
    reject();
}

void TfrmDupFinder::sgCheckBoxClick(int row, bool checked) {
    SetDuplicateChecked(sg, row, checked, BandColor());
    UpdateDuplicateSelectionStatus();
}

void TfrmDupFinder::sgSelectionChanged() {
    const int row = sg.selection().top;
    statusPanels[1]->setText(row >= 1 && row < sg.rowCount() ? toQString(DuplicateRowPath(sg, row))
                                                             : QString());
}

void TfrmDupFinder::sgDblClickCell(int row) {
    if (row >= 1)
        btnShowClick();
}

// The checked count comes first and the listed count second, as in "3 of 10 Items selected". The
// menu is updated here as well, so the check handlers need only this one call after changing the
// grid.
void TfrmDupFinder::UpdateDuplicateSelectionStatus() {
    const std::string format = Text(texts::SelectedOfTotalFormat);
    statusPanels[0]->setText(toQString(platform::formatLocalized(
        format, "%d of %d Items selected", {CountCheckedDuplicates(), CountListedDuplicates(sg)})));
    EnablePopupItems();
}

std::vector<std::string> TfrmDupFinder::GetCheckedDuplicateFiles() const {
    return sv::GetCheckedDuplicateFiles(sg);
}

int TfrmDupFinder::CountCheckedDuplicates() const {
    return sv::CountCheckedDuplicates(sg);
}

void TfrmDupFinder::AdvGroupBoxContextPopup(const QPoint& pos) {
    MainWindow().PopupCheckBoxMenu(FieldBoxesOfDupFinder, AdvGroupBox->mapToGlobal(pos));
}

void TfrmDupFinder::AdvPopupMenuSgPopup(const QPoint& pos) {
    EnablePopupItems();
    // Qt reports a scroll area's context menu position relative to its viewport; mapping from
    // sgView itself would shift the menu by the headers and the frame.
    AdvPopupMenuSg->popup(sgView->viewport()->mapToGlobal(pos));
}

void TfrmDupFinder::pSelectAllClick() {
    ChangeDuplicateChecks(sg, DupCheckChange::All, BandColor());
    UpdateDuplicateSelectionStatus();
}

void TfrmDupFinder::pSelectNoneClick() {
    ChangeDuplicateChecks(sg, DupCheckChange::None, BandColor());
    UpdateDuplicateSelectionStatus();
}

void TfrmDupFinder::pInverseSelectionClick() {
    ChangeDuplicateChecks(sg, DupCheckChange::Invert, BandColor());
    UpdateDuplicateSelectionStatus();
}

// Removes results from both the catalog view and this list. The matching must be settled before
// anything is deleted, because removing catalog rows shifts the row numbers; the same removal then
// tells the result grid what to drop.
void TfrmDupFinder::RemoveRows(const std::vector<int>& resultRows) {
    platform::StringGrid& catalog = MainWindow().CatalogView();
    const int remembered = catalog.selection().top;
    const DuplicateRemoval removal = ResolveDuplicateRemoval(catalog, sg, resultRows);
    MainWindow().RemoveCatalogViewRows(removal.catalogRows);
    DropRemovedDuplicates(sg, removal);
    // The selection stays at its old row number, or at the last row if the catalog has become
    // shorter: remembered 9 with 6 rows left, header included, gives 5. std::clamp needs an upper
    // bound no less than its lower one, so the catalog must keep at least two rows.
    const int top = std::clamp(remembered, 1, catalog.rowCount() - 1);
    catalog.setSelection({0, top, 0, top});
    EnablePopupItems();
}

void TfrmDupFinder::pRemovefromCatalogClick() {
    if (HasDuplicateResults(sg))
        RemoveRows(CheckedDuplicateRows(sg));
}

void TfrmDupFinder::pDeleteFileClick() {
    const std::vector<int> checked = CheckedDuplicateRows(sg);
    if (!HasDuplicateResults(sg) || checked.empty())
        return;
    // The list offers copies of one file: the last copy of a group stays.
    std::string lost;
    for (const std::string& path : GroupsLosingEveryCopy(sg)) lost += "\n" + path;
    // One such group stops the whole command, not just that group. If both copies of a song are
    // checked, the warning names it and nothing is trashed, even if other groups would keep a
    // copy.
    if (!lost.empty()) {
        platform::ShowWarning(this, windowTitle(), toQString(Text(texts::TrashKeepsOneCopy) + lost));
        return;
    }
    // The desktop's trash asks nothing itself, so the program asks first.
    const QString question = toQString(FormatText(texts::TrashCheckedFiles, {checked.size()}));
    if (!platform::AskYesNo(this, windowTitle(), question))
        return;
    std::vector<int> gone;
    std::string failures;
    // Rows are only collected in the loop and removed together afterwards; removing them here
    // would shift the numbers still waiting in checked. A refused file is left out of gone, so
    // RemoveRows is not told to drop it.
    for (int row : checked) {
        const std::string path = DuplicateRowPath(sg, row);
        // A file that is no longer there leaves the catalog with the trashed ones.
        if (!FileIsThere(path) || platform::MoveToTrash(path))
            gone.push_back(row);
        else
            failures += "\n" + path;
    }
    RemoveRows(gone);
    if (!failures.empty())
        platform::ShowError(this, windowTitle(), toQString(Text(texts::TrashRefused) + failures));
}

std::string TfrmDupFinder::CurrentRowPath() const {
    const int row = sg.currentCell().row;
    return row >= 1 && row < sg.rowCount() ? DuplicateRowPath(sg, row) : std::string();
}

void TfrmDupFinder::pExploreClick() {
    const std::string path = CurrentRowPath();
    if (path.empty())
        return;
    if (!FileIsThere(path)) {
        const std::string format = Text(texts::FileNotFound);
        platform::ShowError(this, windowTitle(),
                            toQString(platform::formatLocalized(format, "File '%s' Not Found", {path})));
        return;
    }
    // The file manager opens on the file's folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(toQString(platform::extractFilePath(path))));
}

void TfrmDupFinder::pCopyMoveClick() {
    const std::vector<std::string> files = GetCheckedDuplicateFiles();
    if (files.empty())
        return;
    // The text is for show: the copy/move window asks this one for its checked files again, which
    // works while this window stays visible behind it. frmCopyMove must exist by now, since it is
    // used without a test.
    frmCopyMove->edSource->setText(files.size() == 1 ? toQString(files.front())
                                                     : Translated(texts::MultipleFilesCopyMove));
    platform::ShowModal(frmCopyMove);
}

void TfrmDupFinder::ReadSettings(const SettingsStore& store) {
    for (size_t i = 0; i < CriterionBoxes.size(); ++i)
        criterionBoxes[i]->setChecked(readSettingBool(store, CriterionBoxes[i].setting));
}

// The counterpart of ReadSettings, over the same table. The case box has no row in it, so neither
// method touches it.
void TfrmDupFinder::WriteSettings(SettingsStore& store) const {
    for (size_t i = 0; i < CriterionBoxes.size(); ++i)
        writeSettingBool(store, CriterionBoxes[i].setting, criterionBoxes[i]->isChecked());
}

void TfrmDupFinder::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; FormShow is meant for a show the program itself asked for.
    if (!event->spontaneous())
        FormShow();
}

void TfrmDupFinder::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    // Tied to hiding rather than to a particular button, so closing by btnClose or after btnShow
    // reaches FormCloseQuery alike, while minimising does not.
    if (!event->spontaneous())
        FormCloseQuery();
}

void TfrmDupFinder::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnSearchClick();
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmDupFinder::FormShow() {
    sgSelectionChanged();
    playerHost_.Take(layout_, AdvStatusBar);
}

void TfrmDupFinder::FormCloseQuery() {
    // Undoes the Take made in FormShow, so the two calls must stay paired: one for a show, one for
    // a hide.
    playerHost_.GiveBack();
    if (RegIni)
        WriteSettings(*RegIni);
}

}  // namespace sv
