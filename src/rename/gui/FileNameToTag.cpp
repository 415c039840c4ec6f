/*
 * Builds the File Name to Tag window and keeps its tabs, options and stored settings in step. The
 * constructor makes the top panel, the grids, the status bar and the menus in that order, and
 * registers the settings last. A tab bar below the grids picks which of two stacked views is
 * shown, and each tab change refreshes the status bar. File names and the file count come from the
 * ID3v1 grid for both tabs. Closing the window empties the grids when the matching option is on.
 */
#include "rename/gui/FileNameToTag.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "formats/records/GenreList.h"
#include "lang/TextKeys.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridPlayInput.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "rename/FileNameToTagGrids.h"
#include "rename/FileNameToTagRows.h"
#include "rename/TemplateList.h"
#include "rename/gui/FileNameToTagSettingRows.h"
#include "rename/gui/PlaceholderLabel.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/ColumnWidthSettings.h"

namespace sv {

namespace {

constexpr QSize InitialSize{820, 600};
constexpr int GenreLength = 20;

constexpr TemplateWindow::PlaceholderSpec LabelSpecs[] = {
    {"%ARTIST", "lblArtist", "lblcArtist", "- Artist"},
    {"%TITLE", "lblTitle", "lblcName", "- Title"},
    {"%ALBUM", "lblAlbum", "lblcAlbum", "- Album"},
    {"%YEAR", "lblYear", "lblcYear", "- Year"},
    {"%TRACK", "lblTrack", "lblcTrack", "- Track Number"},
    {"%GENRE", "lblGenre", "lblcGenre", "- Genre"},
    {"%COMMENT", "lblComment", "lblcComment", "- Comment"},
    {"%COMPOSER", "lblComposer", "lblcComposer", "- Composer"},
    {"%ORIGINAL", "lblOriginal", "lblcOriginal", "- Original Artist"},
    {"%COPYRIGHT", "lblCopyright", "lblcCopyright", "- Copyright"},
    {"%URL", "lblURL", "lblcURL", "- URL"},
    {"%ENCODED", "lblEncoded", "lblcCodedby", "- Encoded by"},
};
static_assert(BeginsWithTagPlaceholders(LabelSpecs));

// The Options menu's items and the Service menu's "Trim spaces automatically".
constexpr TemplateWindow::ItemSetting OptionItems[] = {
    {"mDelSpacesAuto", Setting::FNameTagDelSpacesAuto},
    {"mReadID3v1", Setting::FNameTagReadID3v1},
    {"mReadID3v2", Setting::FNameTagReadID3v2},
    {"mSaveID3v1", Setting::FNameTagSaveID3v1},
    {"mSaveID3v2", Setting::FNameTagSaveID3v2},
    {"mReplaceEmp", Setting::FNameTagRepaceEmpty},
    {"mClearGrid", Setting::FNameTagClearGrid},
    {"mRefreshInCatalog", Setting::FNameTagRefreshInCatalog}};

// The parent widget owns the returned field, so callers keep a plain pointer and never delete it.
QLineEdit* GeneralField(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    UseSharedEditMenu(edit);
    return edit;
}

}  // namespace

TfrmFNameTag::TfrmFNameTag(QWidget* owner)
    : TemplateWindow(owner, "frmFNameTag", QStringLiteral("File Name to Tag"), InitialSize, ttFNameTag) {
    registerTexts();
    auto* top = new QWidget(this);
    BuildTopPanel(top);
    Column()->addWidget(top);
    BuildGrids();
    AddStatusBar();
    BuildMenus();
    // BuildGrids already asks for a status update, but before AddStatusBar has run, so the update
    // is made here once the bar is there.
    UpdateStatusBar();
    // Comes last, when the grids, fields and menu items that ReadSettings and WriteSettings use
    // have all been created.
    RegisterFileNameToTagSettings(*this);
}

TfrmFNameTag::~TfrmFNameTag() {
    // The watchers call back into this window, so they go while it is still whole. The grids are
    // members and die right after this body, whereas child widgets are deleted later by the
    // QWidget destructor; left to that, the views would outlive their grids.
    delete watcher1_;
    delete watcher2_;
    // The views go before the grids they show.
    delete sg1View;
    delete sg2View;
}

int TfrmFNameTag::ActiveTab() const {
    return AdvTabSet->currentIndex();
}

platform::GridView* TfrmFNameTag::ActiveView() const {
    // Index 0 is the ID3v1 tab; anything else counts as ID3v2, as in ActiveGrid() and
    // AdvTabSetChange().
    return ActiveTab() == 0 ? sg1View : sg2View;
}

void TfrmFNameTag::BuildTopPanel(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(BuildTemplateRow(panel, "lblcTagsFormat", "Tag format based on file name:", "ComboBox",
                                       "%ARTIST - %TITLE"));
    ComboBox = TemplateBox();

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildPlaceholderPanel(panel, LabelSpecs), 1);

    auto* general = new QGroupBox(QStringLiteral("General Information:"), panel);
    general->setObjectName(QStringLiteral("AdvPanelGeneral"));
    auto* fields = new QGridLayout(general);
    edArtist = GeneralField(general, "edArtist");
    edAlbum = GeneralField(general, "edAlbum");
    edYear = GeneralField(general, "edYear");
    edYear->setMaxLength(6);
    // The validator matches the whole text, so letters are refused while typing, and the star lets
    // the field stay empty. Together with the length limit, at most six digits fit.
    edYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edYear));
    cbGenre = new QComboBox(general);
    cbGenre->setObjectName(QStringLiteral("cbGenre"));
    cbGenre->setEditable(true);
    // The user may type a genre that the list lacks; NoInsert keeps Enter from adding it to the
    // list.
    cbGenre->setInsertPolicy(QComboBox::NoInsert);
    cbGenre->lineEdit()->setMaxLength(GenreLength);
    UseSharedEditMenu(cbGenre->lineEdit());
    QStringList genres;
    for (const std::string_view genre : lbGenres) genres << platform::toQString(std::string(genre));
    // Sorting means that an index in this box is not an index in lbGenres. Use the text, as
    // ParseOptions does.
    genres.sort(Qt::CaseInsensitive);
    cbGenre->addItems(genres);
    // Filling an empty combo box makes its first item current and copies it into the edit field.
    // Without this line the window would open with a genre already set, and a preview would take
    // it up.
    cbGenre->setEditText(QString());
    const std::tuple<const char*, const char*, QWidget*> rows[] = {{"lblaArtist", "Artist:", edArtist},
                                                                   {"lblaAlbum", "Album:", edAlbum},
                                                                   {"lblaYear", "Year:", edYear},
                                                                   {"lblaGenre", "Genre:", cbGenre}};
    int row = 0;
    for (const auto& [name, caption, field] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), general);
        label->setObjectName(QString::fromLatin1(name));
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        // The increment sits in the second call so that a label and its field share one grid row.
        fields->addWidget(field, row++, 1);
    }
    middle->addWidget(general, 1);

    auto* buttons = new QVBoxLayout;
    btnReView = new QPushButton(QStringLiteral("Preview"), panel);
    btnReView->setObjectName(QStringLiteral("btnReView"));
    btnRename = new QPushButton(QStringLiteral("Apply"), panel);
    btnRename->setObjectName(QStringLiteral("btnRename"));
    btnClose = new QPushButton(QStringLiteral("Close"), panel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* button : {btnReView, btnRename, btnClose}) {
        // Push buttons in a QDialog are auto-default, so Enter in one of the fields could
        // otherwise press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    middle->addLayout(buttons);
    layout->addLayout(middle);

    connect(btnReView, &QPushButton::clicked, this, &TfrmFNameTag::mPreViewClick);
    connect(btnRename, &QPushButton::clicked, this, &TfrmFNameTag::mApplyClick);
    // reject() ends in the virtual done(), so this button also runs the clean-up of the grids
    // there.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFNameTag::BuildGrids() {
    SetupFNameTagGrids(sg1, sg2);
    AdvTabSet = new QTabBar(this);
    AdvTabSet->setObjectName(QStringLiteral("AdvTabSet"));
    AdvTabSet->addTab(QString::fromLatin1(texts::FNameTag_Id3v1Tab.english));
    AdvTabSet->addTab(QString::fromLatin1(texts::FNameTag_Id3v2Tab.english));
    AdvTabSet->setShape(QTabBar::RoundedSouth);
    AdvTabSet->setExpanding(false);
    AdvTabSet->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pages_ = new QStackedWidget(this);
    sg1View = new platform::GridView(sg1, pages_);
    sg1View->setObjectName(QStringLiteral("sg1"));
    sg2View = new platform::GridView(sg2, pages_);
    sg2View->setObjectName(QStringLiteral("sg2"));
    // Each grid is called by the tab of the tags it fills.
    platform::NameAfter(sg1View, [this] { return AdvTabSet->tabText(0); });
    platform::NameAfter(sg2View, [this] { return AdvTabSet->tabText(1); });
    pages_->addWidget(sg1View);
    pages_->addWidget(sg2View);
    Column()->addWidget(pages_, 1);
    Column()->addWidget(AdvTabSet);

    // The file cells are never edited, nor any cell while the whole grid is selected.
    const auto editable = [](const platform::StringGrid& grid, int firstTagColumn) {
        // The predicate holds the grid by reference, which works because both grids are members of
        // the window. Row 0 is the header, so for 10 columns and 4 rows the whole grid is {0, 1,
        // 9, 3}; while exactly that is selected, no cell can be edited. With two rows or fewer,
        // that is one file at most, the selection does not matter.
        return [&grid, firstTagColumn](int col, int) {
            const platform::GridRect all{0, 1, grid.colCount() - 1, grid.rowCount() - 1};
            return col >= firstTagColumn && (grid.selection() != all || grid.rowCount() <= 2);
        };
    };
    for (platform::GridView* view : {sg1View, sg2View}) {
        view->fitColumnWidths();
        InstallGridPlayInput(view, this, PlayerFiles(), WinampAndMediaPlayerActions, ToolWindowActions);
    }
    // The second argument is the first column that may be edited. In sg2 only column 0 is closed,
    // while sg1 closes all columns before ftV1First.
    sg1.setCanEditCell(editable(sg1, ftV1First));
    sg2.setCanEditCell(editable(sg2, 1));
    // The numeric column is the fourth tag column in both grids: ftV1First + 3 here, and 1 + 3 = 4
    // in sg2, whose tags begin at column 1. A change to the column order must be followed in both
    // providers.
    sg1View->setEditorKindProvider([](int col, int) {
        return col == ftV1First + 3 ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    sg2View->setEditorKindProvider([](int col, int) {
        return col == 4 ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    watcher1_ = new GridWatcher(sg1, [this] { UpdateStatusBar(); });
    watcher2_ = new GridWatcher(sg2, [this] { UpdateStatusBar(); });
    for (platform::GridView* view : {sg1View, sg2View}) {
        UseGridPopup(view);
        // A filter sees key presses before the view does, which lets eventFilter() take over
        // Delete and Select All.
        view->installEventFilter(this);
    }
    connect(AdvTabSet, &QTabBar::currentChanged, this, &TfrmFNameTag::AdvTabSetChange);
    AdvTabSet->setCurrentIndex(0);
    // The first tab became current when it was added, before the signal was connected, so
    // setCurrentIndex(0) changes nothing and emits nothing. The direct call sets the page and the
    // tab's property for the start.
    AdvTabSetChange(0);
}

void TfrmFNameTag::BuildMenus() {
    BuildCommandMenus({.clearName = "mClear",
                       .clear = [this] { mClearClick(); },
                       .applyName = "mApply",
                       .applyCaption = "Apply",
                       .apply = [this] { mApplyClick(); },
                       .replaceCaption = "Replace Charected Combinations",
                       .replaceListCaption = "Character Combinations List...",
                       .counterCaption = "Track Numbering...",
                       .firstWordCaption = "Capitalize first word"});

    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mProperties"));
    // The check marks set in this method are the defaults; ReadSettings later goes over the items
    // listed in OptionItems by their names, so a renamed item must be renamed there too.
    AddOption(options, "mReadID3v1", "Read ID3v1 Tags")->setChecked(true);
    AddOption(options, "mReadID3v2", "Read ID3v2 Tags")->setChecked(true);
    options->addSeparator();
    AddOption(options, "mSaveID3v1", "Save ID3v1 Tags")->setChecked(true);
    AddOption(options, "mSaveID3v2", "Save ID3v2 Tags")->setChecked(true);
    options->addSeparator();
    AddOption(options, "mReplaceEmp", "Fill Empty Cells Only");
    AddOption(options, "mClearGrid", "Clear the Grid on Close")->setChecked(true);
    QAction* refresh = AddOption(options, "mRefreshInCatalog", "Refresh Tags in a Catalog");
    refresh->setChecked(true);
    // triggered() comes from a user's choice and not from setChecked(). Code that changes the
    // check mark must therefore call the handler itself, as the next line and ReadSettings do.
    connect(refresh, &QAction::triggered, this, &TfrmFNameTag::mRefreshInCatalogClick);
    mRefreshInCatalogClick();
}

// Rows linked to the catalog keep view row numbers, which are only good while
// the window is open: writing back forces the grids to be emptied at close.
void TfrmFNameTag::mRefreshInCatalogClick() {
    QAction* clearGrid = Item("mClearGrid");
    if (Item("mRefreshInCatalog")->isChecked())
        clearGrid->setChecked(true);
    // Turning the refresh off only makes the clearing item available again; its check mark stays
    // on until the user removes it.
    clearGrid->setEnabled(!Item("mRefreshInCatalog")->isChecked());
}

void TfrmFNameTag::AdvTabSetChange(int tab) {
    // QTabBar reports -1 when no tab is current; that too leads to page 1, so the stack never gets
    // an index it does not have.
    pages_->setCurrentIndex(tab == 0 ? 0 : 1);
    AdvTabSet->setProperty("Tag", tab);
    UpdateStatusBar();
}

FileNameParseOptions TfrmFNameTag::ParseOptions() const {
    // The braces fill the options by position: first the switch for empty cells only, then artist,
    // album, year and genre. Swapping two of the texts would still compile and put them into the
    // wrong tags.
    return {Item("mReplaceEmp")->isChecked(),
            {platform::toStdString(edArtist->text()), platform::toStdString(edAlbum->text()),
             platform::toStdString(edYear->text()), platform::toStdString(cbGenre->currentText())}};
}

void TfrmFNameTag::ReadSettings(const SettingsStore& store) {
    ReadItemChecks(store, OptionItems);
    // Must follow the reading of the check marks: a stored pair with the refresh on and the
    // clearing off is corrected here.
    mRefreshInCatalogClick();
    ShowTemplates(ReadFNameTagTemplates(store), readSettingText(store, Setting::FNameTagTemplate));
    // A stored number outside the two tabs is pulled back to the nearest one: 7 becomes 1 and -3
    // becomes 0.
    AdvTabSet->setCurrentIndex(std::clamp(readSettingInteger(store, Setting::FNameTagActivePageTag), 0, 1));
    ReadStoredColumnWidths(store, *sg1View, ColumnWidthGrid::FNameTag1);
    ReadStoredColumnWidths(store, *sg2View, ColumnWidthGrid::FNameTag2);
    // Done after the stored widths are applied, so that none of them can leave this column
    // showing.
    sg1.hideColumn(ftCatalogRow);
}

void TfrmFNameTag::WriteSettings(SettingsStore& store) const {
    // Uses the same table as ReadSettings, so an option added to OptionItems is both read and
    // written.
    WriteItemChecks(store, OptionItems);
    WriteFNameTagTemplates(store, Templates());
    writeSettingText(store, Setting::FNameTagTemplate, platform::toStdString(ComboBox->currentText()));
    writeSettingInteger(store, Setting::FNameTagActivePageTag, ActiveTab());
    WriteStoredColumnWidths(store, *sg1View, ColumnWidthGrid::FNameTag1);
    WriteStoredColumnWidths(store, *sg2View, ColumnWidthGrid::FNameTag2);
}

void TfrmFNameTag::showEvent(QShowEvent* event) {
    // Page and status are brought in line with the tab before the base class handles the event.
    pages_->setCurrentIndex(ActiveTab());
    UpdateStatusBar();
    TemplateWindow::showEvent(event);
}

// accept() and reject() both end here. While the catalog refresh is on, the clearing item is held
// checked, so catalog row numbers do not outlast the window's closing. Otherwise an unchecked item
// keeps the rows for the next opening.
void TfrmFNameTag::done(int result) {
    if (Item("mClearGrid")->isChecked())
        EmptyFNameTagGrids(sg1, sg2);
    UpdateStatusBar();
    TemplateWindow::done(result);
}

void TfrmFNameTag::UpdateStatusBar() {
    // Calls arrive during construction, when the tab bar or the status panels do not exist yet;
    // those are dropped.
    if (!AdvTabSet || !statusPanels[0])
        return;
    // Row 0 is the header, so 5 rows mean 4 files. A grid without files can still have a blank
    // second row, as both do when constructed, and would count as 1; the test for emptiness makes
    // that 0.
    ShowStatus(ActiveTab() == 0 ? sg1 : sg2, FNameTagGridsEmpty(sg1) ? 0 : sg1.rowCount() - 1,
               [this](int row) { return sg1.cell(ftPath, row) + sg1.cell(ftName, row); });
}

}  // namespace sv
