/*
 * Builds a window that lists files in one grid and their tags in a second, joins the option check
 * boxes to their menu items, and carries options, colours, templates and widths to and from the
 * settings store. The constructor makes the widgets first, then the menus, and connects the two
 * afterwards, because the connections look menu items up by name. Row r of both grids is the same
 * file, so paths are read from the names grid whichever grid is in use. Closing the window empties
 * both grids and forgets the name kept for the hand-edit check.
 */
#include "rename/gui/TagToFileName.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridPlayInput.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "rename/TemplateList.h"
#include "rename/gui/PlaceholderLabel.h"
#include "rename/gui/TagToFileNameSettingRows.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/ColumnWidthSettings.h"
#include "settings/gui/PaneSizes.h"

namespace sv {

namespace {

constexpr QSize InitialSize{700, 640};
constexpr QSize SmallestSize{700, 500};
constexpr int DefaultTagsWidth = 315;

using PlaceholderSpec = TemplateWindow::PlaceholderSpec;
// The row order is also an index: ApplyReadOptions reads entry i for placeholder label i, so table
// and labels must stay in step. The last field is id3v2Only, true for the five entries that are
// disabled when just ID3v1 is read.
constexpr PlaceholderSpec LabelSpecs[] = {
    {"%ARTIST", "lblArtist", "lblcArtist", "- Artist", false},
    {"%TITLE", "lblTitle", "lblcName", "- Title", false},
    {"%ALBUM", "lblAlbum", "lblcAlbum", "- Album", false},
    {"%YEAR", "lblYear", "lblcYear", "- Year", false},
    {"%TRACK", "lblTrack", "lblcTrack", "- Track Number", false},
    {"%GENRE", "lblGenre", "lblcGenre", "- Genre", false},
    {"%COMMENT", "lblComment", "lblcComment", "- Comment", false},
    {"%COMPOSER", "lblComposer", "lblcComposer", "- Composer", true},
    {"%ORIGINAL", "lblOriginal", "lblcOriginal", "- Original Artist", true},
    {"%COPYRIGHT", "lblCopyright", "lblcCopyright", "- Copyright", true},
    {"%URL", "lblURL", "lblcURL", "- URL", true},
    {"%ENCODED", "lblEncoded", "lblcEncoded", "- Encoded by", true},
    {"%DURATION", "lblLength", "lblcLength", "- Duration", false},
    {"%SIZE", "lblSize", "lblcSize", "- File Size", false},
    {"%BITRATE", "lblBitrate", "lblcBitrate", "- Bitrate", false},
    {"%FREQ", "lblFreq", "lblcFreq", "- Frequency", false},
    {"%FILENAME", "lblFName", "lblcFName", "- File Name", false},
    {"%FILEDIR", "lblFDir", "lblcFDir", "- File Folder", false},
};
// The start of the table is tested at compile time, so a row moved out of place there stops the
// build.
static_assert(BeginsWithTagPlaceholders(LabelSpecs));

// The Options menu's items and the Service menu's two options, in the order they are read.
constexpr TemplateWindow::ItemSetting OptionItems[] = {
    {"mDelSpacesAuto", Setting::TagFNameDelSpacesAuto},
    {"mApplyToExt", Setting::TagFNameApplyToExt},
    {"mReadID3v1", Setting::TagFNameReadID3v1},
    {"mReadID3v2", Setting::TagFNameReadID3v2},
    {"mShowPath", Setting::TagFNameShowPath},
    {"mShowTags", Setting::TagFNameShowTags},
    {"mRefreshInCatalog", Setting::TagFNameRefreshInCatalog},
    {"mShowColor", Setting::TagFNameColorHightlighting},
};

}  // namespace

// The steps build on each other: BuildGrids creates the splitter that goes below the panel,
// ConnectOptions needs both the check boxes and the menu items, and the refreshes after it need
// the buttons and the grids.
TfrmTagFName::TfrmTagFName(QWidget* owner)
    : TemplateWindow(owner, "frmTagFName", QStringLiteral("Tag to File Name"), InitialSize, ttTagFName) {
    registerTexts();
    setMinimumSize(SmallestSize);
    auto* top = new QWidget(this);
    BuildTopPanel(top);
    Column()->addWidget(top);
    BuildGrids();
    // The stretch of 1 gives spare height to the grids when the window grows, not to the panel
    // above.
    Column()->addWidget(splitter, 1);
    AddStatusBar();
    BuildMenus();
    ConnectOptions();
    EnableRenameCommand();
    UpdateStatusBar();
    RegisterTagToFileNameSettings(*this);
}

// The grids are members, and C++ destroys members before the QWidget base deletes its children.
// Views left to their parent would therefore outlive the grids they refer to, so they are deleted
// here by hand.
TfrmTagFName::~TfrmTagFName() {
    // The watchers go first, while the grids they were made on and the views their callbacks use
    // still exist.
    delete namesWatcher_;
    delete tagsWatcher_;
    // The views go before the grids they show.
    delete sgView;
    delete sgTmpView;
}

void TfrmTagFName::BuildTopPanel(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(BuildTemplateRow(panel, "lblcFNameFormat", "File Name Format Based on Tags:", "Edit",
                                       "%TRACK - %ARTIST - %TITLE"));
    // Taken only after BuildTemplateRow has run, as that call builds the row the box belongs to.
    Edit = TemplateBox();

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildPlaceholderPanel(panel, LabelSpecs), 1);

    auto* buttons = new QVBoxLayout;
    btnPrev = new QPushButton(QStringLiteral("Preview"), panel);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnRename = new QPushButton(QStringLiteral("Rename"), panel);
    btnRename->setObjectName(QStringLiteral("btnRename"));
    // EnableRenameCommand switches the button on once the names grid holds a row that can be
    // renamed.
    btnRename->setEnabled(false);
    // In a dialog Qt would otherwise let Enter, typed in the template box for instance, press one
    // of these buttons.
    for (QPushButton* button : {btnPrev, btnRename}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    middle->addLayout(buttons);

    layout->addLayout(middle);

    // The options in two rows below, so that every placeholder shows whole.
    auto* options = new QGroupBox(QStringLiteral("Options:"), panel);
    options->setObjectName(QStringLiteral("AdvPanelOptions"));
    auto* optionList = new QGridLayout(options);
    optionList->setVerticalSpacing(2);
    int boxIndex = 0;
    // Takes the member pointer by reference and fills the grid column by column: box 0 goes to row
    // 0, column 0, box 1 to row 1, column 0, box 2 to row 0, column 1, and box 5 to row 1, column
    // 2. The order of the calls below is thus the layout.
    const auto addBox = [&](QCheckBox*& box, const char* name, const char* caption) {
        box = new QCheckBox(QString::fromLatin1(caption), options);
        box->setObjectName(QString::fromLatin1(name));
        optionList->addWidget(box, boxIndex % 2, boxIndex / 2);
        ++boxIndex;
    };
    addBox(cbReadID3v1, "cbReadID3v1", "Read ID3v1 Tags");
    addBox(cbReadID3v2, "cbReadID3v2", "Read ID3v2 Tags");
    addBox(cbShowFilePath, "cbShowFilePath", "Show File Path");
    addBox(cbShowTags, "cbShowTags", "Show File Tags");
    addBox(cbShowColor, "cbShowColor", "Color Highlighting");
    addBox(cbRefreshInCatalog, "cbRefreshInCatalog", "Refresh Tags in a Catalog");
    layout->addWidget(options);

    connect(btnPrev, &QPushButton::clicked, this, &TfrmTagFName::mPreViewClick);
    connect(btnRename, &QPushButton::clicked, this, &TfrmTagFName::mRenameClick);
}

// Returns two callbacks that read the grids when they are called, so a menu built earlier still
// sees the present selection. Folder and name are joined as they stand, with no separator added,
// so the folder cell has to end with one.
GridFiles TfrmTagFName::PlayerFiles(bool names) {
    // Both grids list the same files row for row; the one in use gives the rows.
    auto path = [this](int row) { return sg.cell(rcFilePath, row) + sg.cell(rcOldName, row); };
    return {.selected =
                [this, names, path] {
                    std::vector<std::string> files;
                    for (const int row : SelectedDataRows(names ? sg : sgTmp)) files.push_back(path(row));
                    return files;
                },
            .current =
                [this, names, path] {
                    const int row = (names ? sg : sgTmp).currentCell().row;
                    // Row 0 is the header, so it gives an empty path. The upper limit is that of
                    // the names grid even for a tag row, because path() reads its cells there.
                    return row >= 1 && row < sg.rowCount() ? path(row) : std::string();
                }};
}

void TfrmTagFName::BuildGrids() {
    SetupTagFNameGrids(sg, sgTmp);
    splitter = new QSplitter(Qt::Horizontal, this);
    sgView = new platform::GridView(sg, splitter);
    sgView->setObjectName(QStringLiteral("sg"));
    sgTmpView = new platform::GridView(sgTmp, splitter);
    sgTmpView->setObjectName(QStringLiteral("sgTmp"));
    // The names are what the window is for; the tags are shown by their check box.
    platform::NameAfter(sgView, this);
    platform::NameAfter(sgTmpView, [this] { return platform::CaptionText(cbShowTags); });
    splitter->setStretchFactor(0, 1);
    // The first split is 700 - 315 = 385 for the names and 315 for the tags.
    splitter->setSizes({InitialSize.width() - DefaultTagsWidth, DefaultTagsWidth});
    // Matches the "Show File Tags" box, which starts unchecked; ShowTagGrid brings the view back
    // when the box is toggled.
    sgTmpView->hide();
    sg.setCanEditCell([this](int col, int) { return col == rcNewName; });
    // Editing is refused while the whole tag grid is selected.
    sgTmp.setCanEditCell([this](int, int) {
        // The rectangle is left, top, right, bottom and leaves out header row 0: with 5 rows it
        // runs from row 1 to row 4. With one data row a full selection is just that row, so the
        // rowCount() <= 2 test still allows editing.
        const platform::GridRect all{0, 1, sgTmp.colCount() - 1, sgTmp.rowCount() - 1};
        return sgTmp.selection() != all || sgTmp.rowCount() <= 2;
    });
    sgTmpView->setEditorKindProvider([](int col, int) {
        return col == tfYear ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    // This watcher reports selection and cell changes, since a changed name has to be checked
    // again. The tag grid's watcher reports the selection only, so editing a tag starts no check
    // of the names.
    namesWatcher_ = new GridWatcher(
        sg, [this] { NamesSelectionChanged(); },
        [this](const platform::GridRect& rect) { NamesCellsEdited(rect); });
    tagsWatcher_ = new GridWatcher(sgTmp, [this] {
        // Points ActiveToolGrid at the tags until a selection in the names grid sets the value
        // back to 1.
        sgTag = 0;
        UpdateStatusBar();
    });
    for (platform::GridView* view : {sgView, sgTmpView}) {
        view->fitColumnWidths();
        InstallGridPlayInput(view, this, PlayerFiles(view == sgView), ToolWindowActions, ToolWindowActions);
        UseGridPopup(view);
        // Lets eventFilter take a plain Delete key before the view handles it.
        view->installEventFilter(this);
    }
}

// The item names are keys as well: OptionItems, ConnectOptions and the commands find the items by
// these strings, so a renamed item must be renamed there too.
void TfrmTagFName::BuildMenus() {
    QMenu* cases = BuildCommandMenus({.clearName = "mClearSelected",
                                      .clear = [this] { mClearSelectedClick(); },
                                      .applyName = "mRename",
                                      .applyCaption = "Rename",
                                      .apply = [this] { mRenameClick(); },
                                      .replaceCaption = "Replace Character Combinations",
                                      .replaceListCaption = "Character Combination List...",
                                      .counterCaption = "Add Counter...",
                                      .firstWordCaption = "Capitalize First Word"});
    cases->addSeparator();
    // This option has no check box; ConvertSelectedCase reads the menu item itself.
    AddOption(cases, "mApplyToExt", "Include Extension");

    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mProperties"));
    AddOption(options, "mReadID3v1", "Read ID3v1 Tags");
    AddOption(options, "mReadID3v2", "Read ID3v2 Tags");
    options->addSeparator();
    AddOption(options, "mShowPath", "Show File Path");
    AddOption(options, "mShowTags", "Show File Tags");
    options->addSeparator();
    AddOption(options, "mShowColor", "Color Highlighting");
    AddOption(options, "mRefreshInCatalog", "Refresh Tags in a Catalog");
}

void TfrmTagFName::ConnectOptions() {
    const std::pair<const char*, QCheckBox*> twins[] = {
        {"mReadID3v1", cbReadID3v1}, {"mReadID3v2", cbReadID3v2}, {"mShowPath", cbShowFilePath},
        {"mShowTags", cbShowTags},   {"mShowColor", cbShowColor}, {"mRefreshInCatalog", cbRefreshInCatalog},
    };
    // Each pair is connected both ways without going round in circles, because Qt emits toggled
    // only when the state really changes.
    for (const auto& [name, box] : twins) {
        QAction* item = Item(name);
        connect(item, &QAction::toggled, box, &QCheckBox::setChecked);
        connect(box, &QCheckBox::toggled, item, &QAction::setChecked);
    }
    // The effects hang on the boxes alone. A menu item reaches them through its box, so connecting
    // the items too would run each effect twice.
    connect(cbReadID3v1, &QCheckBox::toggled, this, [this] { ApplyReadOptions(); });
    connect(cbReadID3v2, &QCheckBox::toggled, this, [this] { ApplyReadOptions(); });
    connect(cbShowFilePath, &QCheckBox::toggled, this, &TfrmTagFName::ShowPathColumn);
    connect(cbShowTags, &QCheckBox::toggled, this, &TfrmTagFName::ShowTagGrid);
    connect(cbShowColor, &QCheckBox::toggled, this, &TfrmTagFName::ColorRenameStatus);
    // Set after the connections, so that the menu items are ticked and the slots run as well.
    cbShowFilePath->setChecked(true);
    cbShowColor->setChecked(true);
    cbRefreshInCatalog->setChecked(true);
}

// An ID3v1 tag has no composer, original artist, copyright, URL or encoder.
void TfrmTagFName::ApplyReadOptions() {
    // True for ID3v1 alone. With both boxes checked, or neither, all placeholders stay enabled.
    const bool v1Only = cbReadID3v1->isChecked() && !cbReadID3v2->isChecked();
    for (size_t i = 0; i < placeholderLabels.size(); ++i) {
        if (!LabelSpecs[i].id3v2Only)
            continue;
        placeholderLabels[i]->setEnabled(!v1Only);
        // The buddy is the second widget of the pair and has to change with its label.
        placeholderLabels[i]->buddy()->setEnabled(!v1Only);
    }
}

void TfrmTagFName::ShowPathColumn(bool shown) {
    sg.setColumnHidden(rcFilePath, !shown);
}

void TfrmTagFName::ShowTagGrid(bool shown) {
    sgTmpView->setVisible(shown);
}

void TfrmTagFName::ReadSettings(const SettingsStore& store) {
    ReadItemChecks(store, OptionItems);
    // Reading the colours repaints no row; the next ColorRenameStatus or Rename uses them.
    colors_.success =
        static_cast<platform::GridColor>(readSettingInteger(store, Setting::TagFNameChSuccessful));
    colors_.error = static_cast<platform::GridColor>(readSettingInteger(store, Setting::TagFNameChError));
    ShowTemplates(ReadTagFNameTemplates(store), readSettingText(store, Setting::TagFNameTemplate));
    const int tagsWidth = readSettingSize(store, Setting::TagFNameTagsWidth, CurrentDesktop());
    // The names get what the tags leave, but at least 100: a window 700 wide with 650 stored for
    // the tags asks for 100 and 650, which QSplitter then scales to the room it has.
    splitter->setSizes({std::max(width() - tagsWidth, 100), tagsWidth});
    ReadStoredColumnWidths(store, *sgView, ColumnWidthGrid::TagFName1);
    ReadStoredColumnWidths(store, *sgTmpView, ColumnWidthGrid::TagFName2);
}

void TfrmTagFName::WriteSettings(SettingsStore& store) const {
    WriteItemChecks(store, OptionItems);
    writeSettingInteger(store, Setting::TagFNameChSuccessful, static_cast<int32_t>(colors_.success));
    writeSettingInteger(store, Setting::TagFNameChError, static_cast<int32_t>(colors_.error));
    WriteTagFNameTemplates(store, Templates());
    // The text in the box is stored apart from the list, so a template typed but not in the list
    // is kept too.
    writeSettingText(store, Setting::TagFNameTemplate, platform::toStdString(Edit->currentText()));
    // While the tag grid is hidden its width is the one read, without the damage of a stored one.
    writeSettingInteger(store, Setting::TagFNameTagsWidth,
                        splitter->sizes().size() == 2 && sgTmpView->isVisible()
                            ? splitter->sizes()[1]
                            : readSettingSize(store, Setting::TagFNameTagsWidth, CurrentDesktop()));
    WriteStoredColumnWidths(store, *sgView, ColumnWidthGrid::TagFName1);
    WriteStoredColumnWidths(store, *sgTmpView, ColumnWidthGrid::TagFName2);
}

void TfrmTagFName::showEvent(QShowEvent* event) {
    // The column stays hidden from the user, yet mRenameClick reads it to find the catalog row to
    // update.
    sg.hideColumn(rcCatalogRow);
    Edit->lineEdit()->end(false);
    // Clears the row colours whatever the option says; the next check colours the rows again if
    // highlighting is on.
    ColorRenameStatus(false);
    UpdateStatusBar();
    EnableRenameCommand();
    TemplateWindow::showEvent(event);
}

// Both grids are emptied at every close, so no stored catalog row outlives the window.
void TfrmTagFName::done(int result) {
    // The selection goes back to the first data cell before the rows are taken away, so it does
    // not point at rows that are gone.
    for (platform::StringGrid* grid : {&sg, &sgTmp}) grid->setSelection({0, 1, 0, 1});
    EmptyTagFNameGrids(sg, sgTmp);
    // Cleared after the grids, because a selection change on the way can store a name here through
    // NamesSelectionChanged.
    NameBeforeEdit.clear();
    EnableRenameCommand();
    UpdateStatusBar();
    TemplateWindow::done(result);
}

void TfrmTagFName::UpdateStatusBar() {
    const platform::StringGrid& grid = NamesGridFocused() ? sg : sgTmp;
    // An empty list still has the header and one blank row, so a row count of 2 can mean no file
    // or one; the old name in row 1 decides. With 12 rows the count shown is 11.
    const bool empty = sg.rowCount() == 2 && sg.cellView(rcOldName, 1).empty();
    ShowStatus(grid, empty ? 0 : sg.rowCount() - 1,
               [this](int row) { return sg.cell(rcFilePath, row) + sg.cell(rcOldName, row); });
}

}  // namespace sv
