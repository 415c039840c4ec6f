/*
 * Fills a window that turns file names into ID3 tags through a template such as %ARTIST - %TITLE
 * and shows them in two grids, sg1 for ID3v1 and sg2 for ID3v2. The tab bar decides which grid the
 * commands and the status bar look at, and one row number means the same file in both. The
 * constructor builds the top panel, the grids, the status bar and the menus in that order and
 * registers the settings last. Options live in the ticks of the menu actions, which are looked up
 * by name. Showing the window may borrow the player panel, and done() gives it back.
 */
#include "rename/gui/Filenametotag.h"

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
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/MainGlobals.h"
#include "platform/gui/MainWindowServices.h"
#include "formats/mpeg/GenreList.h"
#include "lang/Lang.h"
#include "platform/Format.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "platform/gui/GridPlayInput.h"
#include "rename/FNameTagGrids.h"
#include "rename/FNameTagRows.h"
#include "rename/TemplateList.h"
#include "rename/gui/FilenametotagSettingRows.h"
#include "rename/gui/PlaceholderLabel.h"
#include "texttools/gui/Symbreplace.h"
#include "texttools/gui/ToolDialogParts.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"
#include "settings/gui/PaneSizes.h"

namespace sv {

// Routes a grid's selection changes to the status bar.
class TfrmFNameTag::GridWatcher : public platform::StringGridObserver {
  public:
    // The watcher keeps a reference to the grid and stays registered until its own destructor
    // runs, so the grid has to outlive it.
    GridWatcher(platform::StringGrid& grid, std::function<void()> selection)
        : grid_(grid), selection_(std::move(selection)) {
        grid_.addObserver(this);
    }
    ~GridWatcher() override { grid_.removeObserver(this); }
    void selectionChanged() override { selection_(); }

  private:
    platform::StringGrid& grid_;
    std::function<void()> selection_;
};

namespace {

constexpr QSize InitialSize{820, 600};
// Limit, in characters, for the text of the genre box.
constexpr int GenreLength = 20;

// One line of the template legend: the clickable placeholder with its object name, then the label
// beside it with its object name and English caption. The names are listed because they can't be
// derived from the placeholder: %TITLE goes with lblcName and %ENCODED with lblcCodedby, the names
// the language table uses.
struct LabelSpec {
    const char* placeholder;
    const char* name;
    const char* descriptionName;
    const char* description;
};
// The order is the order on screen, filled downwards: the first six entries form the left pair of
// columns and the other six the right pair.
constexpr LabelSpec LabelSpecs[] = {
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

// Creates a menu action and gives it the object name by which Item() and the language table find
// it. The caption is only the starting text. The action belongs to the menu, so nobody has to
// delete it.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {},
                 bool checkable = false) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    item->setCheckable(checkable);
    return item;
}

QLineEdit* GeneralField(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    UseSharedEditMenu(edit);
    return edit;
}

}  // namespace

// The order of the steps matters. BuildGrids already triggers a status bar update, before the
// labels below exist, and UpdateFNameTagStatusBar has a test for that; the explicit call near the
// end then fills the labels for the first time.
TfrmFNameTag::TfrmFNameTag(QWidget* owner)
    : TForm(owner, "frmFNameTag", QStringLiteral("File Name to Tag"), InitialSize) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    menu = new QMenuBar(this);
    layout_->setMenuBar(menu);
    auto* top = new QWidget(this);
    BuildTopPanel(top);
    layout_->addWidget(top);
    BuildGrids(layout_);
    auto* status = new QStatusBar(this);
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = new QLabel(status);
        statusPanels[i]->setObjectName(QStringLiteral("StatusBar%1").arg(i));
        // Panel 0 holds the selection count, panel 1 the text of the current cell and panel 2 the
        // file path. Panel 2 alone has a stretch factor, so it takes the spare width when the
        // window grows.
        statusPanels[i]->setMinimumWidth(i == 0 ? 160 : 200);
        status->addWidget(statusPanels[i], i == 2 ? 1 : 0);
    }
    status->setObjectName(QStringLiteral("AdvStatusBar"));
    status->setSizeGripEnabled(true);
    statusBar_ = status;
    layout_->addWidget(status);
    BuildMenus();
    // Makes this window the target of the text tools under ttFNameTag. The destructor replaces the
    // entry with null, so that no pointer to a destroyed window stays behind.
    SetTextToolTargetWindow(ttFNameTag, this);
    UpdateFNameTagStatusBar();
    // Comes last because ReadSettings and WriteSettings use the template box, the tabs, the grids
    // and the menu actions, so all of these must exist before the settings can reach the window.
    RegisterFilenametotagSettings(*this);
}

TfrmFNameTag::~TfrmFNameTag() {
    SetTextToolTargetWindow(ttFNameTag, nullptr);
    // Each watcher unregisters from its grid as it is deleted. The grids are members and still
    // exist while this body runs, so it has to happen here.
    delete watcher1_;
    delete watcher2_;
    // The views go before the grids they show.
    delete sg1View;
    delete sg2View;
}

// Searches the whole tree of child objects by name on each call. An unknown name gives null, so a
// name used here must match one passed to AddItem.
QAction* TfrmFNameTag::Item(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

int TfrmFNameTag::ActiveTab() const {
    return AdvTabSet->currentIndex();
}

// Index 0 means ID3v1; any other index gives the ID3v2 view.
platform::GridView* TfrmFNameTag::ActiveView() const {
    return ActiveTab() == 0 ? sg1View : sg2View;
}

void TfrmFNameTag::BuildTopPanel(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    auto* templateRow = new QHBoxLayout;
    auto* format = new QLabel(QStringLiteral("Tag format based on file name:"), panel);
    format->setObjectName(QStringLiteral("lblcTagsFormat"));
    templateRow->addWidget(format);
    ComboBox = new QComboBox(panel);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(true);
    // Without this, pressing Enter in the edit line would append the typed text to the list.
    // Entries come only from the stored settings and the add button.
    ComboBox->setInsertPolicy(QComboBox::NoInsert);
    ComboBox->setMaxVisibleItems(12);
    ComboBox->setEditText(QStringLiteral("%ARTIST - %TITLE"));
    UseSharedEditMenu(ComboBox->lineEdit());
    templateRow->addWidget(ComboBox, 1);
    btnAddTemplate = new QPushButton(QStringLiteral("+"), panel);
    btnAddTemplate->setObjectName(QStringLiteral("btnAddTemplate"));
    btnAddTemplate->setToolTip(QStringLiteral("Add template"));
    btnDelTemplate = new QPushButton(QStringLiteral("-"), panel);
    btnDelTemplate->setObjectName(QStringLiteral("btnDelTemplate"));
    btnDelTemplate->setToolTip(QStringLiteral("Delete current template"));
    for (QPushButton* button : {btnAddTemplate, btnDelTemplate}) {
        button->setFixedWidth(28);
        // Push buttons in a QDialog are auto-default unless told otherwise, and pressing Enter in
        // the template line could then click one of them.
        button->setAutoDefault(false);
        templateRow->addWidget(button);
    }
    layout->addLayout(templateRow);

    auto* middle = new QHBoxLayout;
    auto* templates = new QGroupBox(QStringLiteral("Templates:"), panel);
    templates->setObjectName(QStringLiteral("AdvPanelTemplates"));
    auto* labels = new QGridLayout(templates);
    labels->setVerticalSpacing(1);
    constexpr int Rows = 6;
    int index = 0;
    for (const LabelSpec& spec : LabelSpecs) {
        auto* label = new PlaceholderLabel(QString::fromLatin1(spec.placeholder), spec.name, templates,
                                           [this](const QString& text) { PlaceholderClick(text); });
        auto* description = new QLabel(QString::fromLatin1(spec.description), templates);
        description->setObjectName(QString::fromLatin1(spec.descriptionName));
        label->setBuddy(description);
        // Entries run down six rows and then move two grid columns to the right, one for the
        // placeholder and one for its description. Entry 7, %COMPOSER, lands in row 7 % 6 = 1 and
        // columns 2 and 3.
        labels->addWidget(label, index % Rows, (index / Rows) * 2);
        labels->addWidget(description, index % Rows, (index / Rows) * 2 + 1);
        placeholderLabels.push_back(label);
        ++index;
    }
    middle->addWidget(templates, 1);

    auto* general = new QGroupBox(QStringLiteral("General Information:"), panel);
    general->setObjectName(QStringLiteral("AdvPanelGeneral"));
    auto* fields = new QGridLayout(general);
    edArtist = GeneralField(general, "edArtist");
    edAlbum = GeneralField(general, "edAlbum");
    edYear = GeneralField(general, "edYear");
    // The length limit stands apart because the pattern below has none: [0-9]* takes any number of
    // digits and also an empty field, which leaves the year open.
    edYear->setMaxLength(6);
    edYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edYear));
    cbGenre = new QComboBox(general);
    cbGenre->setObjectName(QStringLiteral("cbGenre"));
    cbGenre->setEditable(true);
    cbGenre->setInsertPolicy(QComboBox::NoInsert);
    cbGenre->lineEdit()->setMaxLength(GenreLength);
    UseSharedEditMenu(cbGenre->lineEdit());
    QStringList genres;
    for (const std::string_view genre : lbGenres) genres << platform::toQString(std::string(genre));
    // Sorting breaks the link between a position in the box and the genre's position in lbGenres,
    // so the choice must be read as text, as ParseOptions does, and not as an index.
    genres.sort(Qt::CaseInsensitive);
    cbGenre->addItems(genres);
    // Adding items to an empty combo box selects the first one. Without this line that genre would
    // be standing in the field, and ParseOptions would pass it on as if the user had chosen it.
    cbGenre->setEditText(QString());
    const std::tuple<const char*, const char*, QWidget*> rows[] = {{"lblaArtist", "Artist:", edArtist},
                                                                   {"lblaAlbum", "Album:", edAlbum},
                                                                   {"lblaYear", "Year:", edYear},
                                                                   {"lblaGenre", "Genre:", cbGenre}};
    int row = 0;
    for (const auto& [name, caption, field] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), general);
        label->setObjectName(QString::fromLatin1(name));
        fields->addWidget(label, row, 0);
        // The row number goes up only here, after the label has used the same row.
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
        button->setAutoDefault(false);
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    middle->addLayout(buttons);
    layout->addLayout(middle);

    connect(btnAddTemplate, &QPushButton::clicked, this, &TfrmFNameTag::btnAddTemplateClick);
    connect(btnDelTemplate, &QPushButton::clicked, this, &TfrmFNameTag::btnDelTemplateClick);
    // Preview and Apply use the same slots as the menu items mPreView and mApply, so a change in
    // either slot affects both ways in.
    connect(btnReView, &QPushButton::clicked, this, &TfrmFNameTag::mPreViewClick);
    connect(btnRename, &QPushButton::clicked, this, &TfrmFNameTag::mApplyClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets up the two grids first, then builds a view on each, stacks the views as pages 0 and 1 and
// puts the tab bar below them. Page order and tab order must agree, since AdvTabSetChange uses the
// tab index to pick the page.
void TfrmFNameTag::BuildGrids(QVBoxLayout* layout) {
    SetupFNameTagGrids(sg1, sg2);
    AdvTabSet = new QTabBar(this);
    AdvTabSet->setObjectName(QStringLiteral("AdvTabSet"));
    AdvTabSet->addTab(QStringLiteral("ID3v1 Tags"));
    AdvTabSet->addTab(QStringLiteral("ID3v2 Tags"));
    AdvTabSet->setShape(QTabBar::RoundedSouth);
    AdvTabSet->setExpanding(false);
    AdvTabSet->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pages_ = new QStackedWidget(this);
    sg1View = new platform::GridView(sg1, pages_);
    sg1View->setObjectName(QStringLiteral("sg1"));
    sg2View = new platform::GridView(sg2, pages_);
    sg2View->setObjectName(QStringLiteral("sg2"));
    pages_->addWidget(sg1View);
    pages_->addWidget(sg2View);
    layout->addWidget(pages_, 1);
    layout->addWidget(AdvTabSet);

    // The file cells are never edited, nor any cell while the whole grid is selected.
    const auto editable = [](const platform::StringGrid& grid, int firstTagColumn) {
        // The closure outlives this function. It refers to the grid itself, a member of the
        // window, and holds its own copy of the column number.
        return [&grid, firstTagColumn](int col, int) {
            // Row 0 is the header, so the full selection starts at row 1. For 10 columns and 4
            // rows it is {0, 1, 9, 3}.
            const platform::GridRect all{0, 1, grid.colCount() - 1, grid.rowCount() - 1};
            // With a single data row, rowCount() is 2 and selecting that row already equals
            // selecting everything. The last test lifts the ban in that case, or the only row
            // could not be edited while selected.
            return col >= firstTagColumn && (grid.selection() != all || grid.rowCount() <= 2);
        };
    };
    for (platform::GridView* view : {sg1View, sg2View})
        InstallGridPlayInput(view, this, PlayerFiles(), WinampAndMediaPlayerActions, ToolWindowActions);
    sg1.setCanEditCell(editable(sg1, ftV1First));
    // In sg2 only column 0 holds file data, so the tags start at column 1.
    sg2.setCanEditCell(editable(sg2, 1));
    // The numeric column is the year in both grids. From the first tag column the order is artist,
    // title, album, year, hence + 3 here and column 1 + 3 = 4 in sg2.
    sg1View->setEditorKindProvider([](int col, int) {
        return col == ftV1First + 3 ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    sg2View->setEditorKindProvider([](int col, int) {
        return col == 4 ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    watcher1_ = new GridWatcher(sg1, [this] { UpdateFNameTagStatusBar(); });
    watcher2_ = new GridWatcher(sg2, [this] { UpdateFNameTagStatusBar(); });
    for (platform::GridView* view : {sg1View, sg2View}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->installEventFilter(this);
        // For a scroll area the signal gives the position relative to the viewport, so that is the
        // widget to map from; mapping from the view would be off by its frame and headers.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { ShowGridPopup(view, view->viewport()->mapToGlobal(pos)); });
    }
    connect(AdvTabSet, &QTabBar::currentChanged, this, &TfrmFNameTag::AdvTabSetChange);
    AdvTabSet->setCurrentIndex(0);
    // The first tab added is already current, so setCurrentIndex(0) emits no signal. The slot is
    // called by hand to set the page and the Tag property.
    AdvTabSetChange(0);
}

// Builds the four menus with English captions. An action either gets a slot here or serves as a
// stored option whose tick other methods read.
void TfrmFNameTag::BuildMenus() {
    QMenu* file = menu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mFile"));
    connect(AddItem(file, "mAddFiles", QStringLiteral("Add Files"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TfrmFNameTag::mAddFilesClick);
    connect(AddItem(file, "mAddFolder", QStringLiteral("Add Folder"), QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, &TfrmFNameTag::mAddFolderClick);
    file->addSeparator();
    connect(AddItem(file, "mClose", QStringLiteral("Close"), QKeySequence(Qt::ALT | Qt::Key_X)),
            &QAction::triggered, this, &QDialog::reject);

    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mEdit"));
    connect(AddItem(edit, "mCut", QStringLiteral("Cut")), &QAction::triggered, this,
            &TfrmFNameTag::mCutClick);
    connect(AddItem(edit, "mCopy", QStringLiteral("Copy")), &QAction::triggered, this,
            &TfrmFNameTag::mCopyClick);
    connect(AddItem(edit, "mPaste", QStringLiteral("Paste")), &QAction::triggered, this,
            &TfrmFNameTag::mPasteClick);
    connect(AddItem(edit, "mSelectAll", QStringLiteral("Select All")), &QAction::triggered, this,
            &TfrmFNameTag::mSelectAllClick);
    connect(AddItem(edit, "mClear", QStringLiteral("Clear Selected")), &QAction::triggered, this,
            &TfrmFNameTag::mClearClick);
    connect(AddItem(edit, "mDelRow", QStringLiteral("Remove Items"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &TfrmFNameTag::mDelRowClick);
    edit->addSeparator();
    connect(AddItem(edit, "mEditCell", QStringLiteral("Edit")), &QAction::triggered, this,
            &TfrmFNameTag::mEditCellClick);
    edit->addSeparator();
    connect(AddItem(edit, "mPreView", QStringLiteral("Preview"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &TfrmFNameTag::mPreViewClick);
    connect(AddItem(edit, "mApply", QStringLiteral("Apply"), QKeySequence(Qt::CTRL | Qt::Key_Return)),
            &QAction::triggered, this, &TfrmFNameTag::mApplyClick);

    QMenu* service = menu->addMenu(QStringLiteral("Service"));
    service->setObjectName(QStringLiteral("mService"));
    connect(AddItem(service, "mReplace", QStringLiteral("Replace Charected Combinations"),
                    QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, &TfrmFNameTag::mReplaceClick);
    connect(AddItem(service, "mRepList", QStringLiteral("Character Combinations List..."),
                    QKeySequence(Qt::ALT | Qt::Key_R)),
            &QAction::triggered, this, [] {
                // The list dialog is a global created elsewhere; while the pointer is null the
                // command does nothing.
                if (frmSymbReplace)
                    platform::ShowModal(frmSymbReplace);
            });
    service->addSeparator();
    connect(AddItem(service, "mAddSymbols", QStringLiteral("Add Symbols..."),
                    QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)),
            &QAction::triggered, this, &TfrmFNameTag::mAddSymbolsClick);
    connect(AddItem(service, "mDelSymbols", QStringLiteral("Delete Symbols..."),
                    QKeySequence(Qt::CTRL | Qt::Key_BracketRight)),
            &QAction::triggered, this, &TfrmFNameTag::mDelSymbolsClick);
    connect(
        AddItem(service, "mDelSpaces", QStringLiteral("Trim spaces..."), QKeySequence(Qt::CTRL | Qt::Key_E)),
        &QAction::triggered, this, &TfrmFNameTag::mDelSpacesClick);
    AddItem(service, "mDelSpacesAuto", QStringLiteral("Trim spaces automatically"), {}, true)
        ->setChecked(true);
    service->addSeparator();
    QAction* footer =
        AddItem(service, "mFind", QStringLiteral("Search Footer"), QKeySequence(Qt::CTRL | Qt::Key_F), true);
    // triggered fires for the user's click or shortcut but not for setChecked, so refreshing the
    // tick below doesn't switch the footer.
    connect(footer, &QAction::triggered, this,
            [this](bool shown) { platform::ShowSearchFooter(ActiveView(), shown); });
    // Each view has its own footer, and the tab may have changed since the last look. The tick is
    // therefore taken from the active view whenever the menu opens.
    connect(service, &QMenu::aboutToShow, this,
            [this, footer] { footer->setChecked(ActiveView()->searchFooter()->isVisible()); });
    connect(AddItem(service, "mCounter", QStringLiteral("Track Numbering..."),
                    QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &TfrmFNameTag::mCounterClick);
    QMenu* cases = service->addMenu(QStringLiteral("Characters Case"));
    cases->setObjectName(QStringLiteral("mSymbCase"));
    const std::tuple<const char*, const char*, CaseCommand> caseItems[] = {
        {"mCaseLower", "lower case", CaseCommand::Lower},
        {"mCaseUpper", "UPPER CASE", CaseCommand::Upper},
        {"mCaseEveryWordBig", "Capitalize Every Word", CaseCommand::EveryWord},
        {"mCaseFirstWordBig", "Capitalize first word", CaseCommand::FirstWord}};
    // The command is captured by value, because the table is local and is gone when the action is
    // clicked.
    for (const auto& [name, caption, command] : caseItems)
        connect(AddItem(cases, name, QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, command] { CaseCommandClick(command); });

    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mProperties"));
    // These options have no slot. Their ticks are the state itself, read when needed: mReplaceEmp
    // in ParseOptions, mClearGrid in done(), the save options when the Apply job is set up. The
    // ticks given here hold until ReadSettings replaces them.
    AddItem(options, "mReadID3v1", QStringLiteral("Read ID3v1 Tags"), {}, true)->setChecked(true);
    AddItem(options, "mReadID3v2", QStringLiteral("Read ID3v2 Tags"), {}, true)->setChecked(true);
    options->addSeparator();
    AddItem(options, "mSaveID3v1", QStringLiteral("Save ID3v1 Tags"), {}, true)->setChecked(true);
    AddItem(options, "mSaveID3v2", QStringLiteral("Save ID3v2 Tags"), {}, true)->setChecked(true);
    options->addSeparator();
    AddItem(options, "mReplaceEmp", QStringLiteral("Fill Empty Cells Only"), {}, true);
    AddItem(options, "mClearGrid", QStringLiteral("Clear the Grid on Close"), {}, true)->setChecked(true);
    QAction* refresh =
        AddItem(options, "mRefreshInCatalog", QStringLiteral("Refresh Tags in a Catalog"), {}, true);
    refresh->setChecked(true);
    connect(refresh, &QAction::triggered, this, &TfrmFNameTag::mRefreshInCatalogClick);
    // setChecked above emits no triggered signal, so the handler is called directly to force and
    // lock mClearGrid from the start.
    mRefreshInCatalogClick();
}

// Rows linked to the catalog keep view row numbers, which are only good while
// the window is open: writing back forces the grids to be emptied at close.
void TfrmFNameTag::mRefreshInCatalogClick() {
    QAction* clearGrid = Item("mClearGrid");
    if (Item("mRefreshInCatalog")->isChecked())
        clearGrid->setChecked(true);
    // Unticking the refresh option unlocks mClearGrid but leaves it ticked; the state it had
    // before it was forced is not brought back.
    clearGrid->setEnabled(!Item("mRefreshInCatalog")->isChecked());
}

// Brings the page, the Tag property and the status bar in line with the tab. It runs on every
// change of tab, whether by the user or by ReadSettings.
void TfrmFNameTag::AdvTabSetChange(int tab) {
    pages_->setCurrentIndex(tab == 0 ? 0 : 1);
    AdvTabSet->setProperty("Tag", tab);
    UpdateFNameTagStatusBar();
}

// Copies the options out of the widgets, so the parser needs no access to the window. The values
// are matched by position: first the fill-empty tick, then artist, album, year and genre.
FileNameParseOptions TfrmFNameTag::ParseOptions() const {
    return {Item("mReplaceEmp")->isChecked(),
            {platform::toStdString(edArtist->text()), platform::toStdString(edAlbum->text()),
             platform::toStdString(edYear->text()), platform::toStdString(cbGenre->currentText())}};
}

void TfrmFNameTag::ReadSettings(const SettingsStore& store) {
    const std::pair<const char*, Setting> checks[] = {
        {"mDelSpacesAuto", Setting::FNameTagDelSpacesAuto},
        {"mReadID3v1", Setting::FNameTagReadID3v1},
        {"mReadID3v2", Setting::FNameTagReadID3v2},
        {"mSaveID3v1", Setting::FNameTagSaveID3v1},
        {"mSaveID3v2", Setting::FNameTagSaveID3v2},
        {"mReplaceEmp", Setting::FNameTagRepaceEmpty},
        {"mClearGrid", Setting::FNameTagClearGrid},
        {"mRefreshInCatalog", Setting::FNameTagRefreshInCatalog}};
    for (const auto& [name, setting] : checks) Item(name)->setChecked(readSettingBool(store, setting));
    // Must follow the loop, since the stored pair may disagree. With mClearGrid stored as off and
    // mRefreshInCatalog as on, this call ticks mClearGrid again and locks it.
    mRefreshInCatalogClick();
    ComboBox->clear();
    for (const std::string& entry : ReadFNameTagTemplates(store))
        ComboBox->addItem(platform::toQString(entry));
    // Set after the list is filled, because adding the first item to the emptied box selects it
    // and overwrites the edit line.
    ComboBox->setEditText(platform::toQString(readSettingText(store, Setting::FNameTagTemplate)));
    // Clamping keeps a damaged or foreign value on an existing tab: 7 becomes 1 and -3 becomes 0.
    AdvTabSet->setCurrentIndex(std::clamp(readSettingInteger(store, Setting::FNameTagActivePageTag), 0, 1));
    const std::pair<platform::StringGrid*, ColumnWidthGrid> grids[] = {{&sg1, ColumnWidthGrid::FNameTag1},
                                                                       {&sg2, ColumnWidthGrid::FNameTag2}};
    for (const auto& [grid, kind] : grids) {
        std::vector<int> widths;
        // The present widths go into the read along with the section name. The list that comes
        // back is indexed by column number, so it needs an entry for each column.
        for (int col = 0; col < grid->colCount(); ++col) widths.push_back(grid->columnWidth(col));
        widths = store.readColumnWidths(columnWidthSection(kind), widths, CurrentDesktop());
        for (int col = 0; col < grid->colCount(); ++col)
            grid->setColumnWidth(col, widths[static_cast<size_t>(col)]);
    }
    // The loop above also sets a width for this column, so hiding it has to come afterwards.
    sg1.hideColumn(ftCatalogRow);
}

// Mirrors ReadSettings. The table of ticks stands in both methods, and an option added to just one
// of them would be saved but not restored, or the reverse.
void TfrmFNameTag::WriteSettings(SettingsStore& store) const {
    const std::pair<const char*, Setting> checks[] = {
        {"mDelSpacesAuto", Setting::FNameTagDelSpacesAuto},
        {"mReadID3v1", Setting::FNameTagReadID3v1},
        {"mReadID3v2", Setting::FNameTagReadID3v2},
        {"mSaveID3v1", Setting::FNameTagSaveID3v1},
        {"mSaveID3v2", Setting::FNameTagSaveID3v2},
        {"mReplaceEmp", Setting::FNameTagRepaceEmpty},
        {"mClearGrid", Setting::FNameTagClearGrid},
        {"mRefreshInCatalog", Setting::FNameTagRefreshInCatalog}};
    for (const auto& [name, setting] : checks) writeSettingBool(store, setting, Item(name)->isChecked());
    WriteFNameTagTemplates(store, Templates());
    writeSettingText(store, Setting::FNameTagTemplate, platform::toStdString(ComboBox->currentText()));
    writeSettingInteger(store, Setting::FNameTagActivePageTag, ActiveTab());
    const std::pair<const platform::StringGrid*, ColumnWidthGrid> grids[] = {
        {&sg1, ColumnWidthGrid::FNameTag1}, {&sg2, ColumnWidthGrid::FNameTag2}};
    for (const auto& [grid, kind] : grids) {
        std::vector<int> widths;
        // The hidden catalog row column is included, so that a position in the stored list equals
        // the column number when it is read back.
        for (int col = 0; col < grid->colCount(); ++col) widths.push_back(grid->columnWidth(col));
        store.writeColumnWidths(columnWidthSection(kind), widths);
    }
}

// Returns the list entries in display order. Text that is merely typed in the edit line is not
// among them; WriteSettings stores it separately.
std::vector<std::string> TfrmFNameTag::Templates() const {
    std::vector<std::string> list;
    for (int i = 0; i < ComboBox->count(); ++i) list.push_back(platform::toStdString(ComboBox->itemText(i)));
    return list;
}

void TfrmFNameTag::btnAddTemplateClick() {
    std::vector<std::string> list = Templates();
    const QString text = ComboBox->currentText();
    // AddTemplate works on a copy of the list and its result tells whether the text went in, so
    // the box needs its own addItem.
    if (AddTemplate(list, platform::toStdString(text)))
        ComboBox->addItem(text);
    // Puts the typed text back, whatever adding the item did to the edit line.
    ComboBox->setEditText(text);
}

void TfrmFNameTag::btnDelTemplateClick() {
    std::vector<std::string> list = Templates();
    // The current text must be read before clear(), which empties the edit line too.
    // RemoveTemplate shortens the copied list and returns the text to show next.
    const std::string next = RemoveTemplate(list, platform::toStdString(ComboBox->currentText()));
    ComboBox->clear();
    for (const std::string& entry : list) ComboBox->addItem(platform::toQString(entry));
    ComboBox->setEditText(platform::toQString(next));
}

void TfrmFNameTag::PlaceholderClick(const QString& placeholder) {
    QLineEdit* line = ComboBox->lineEdit();
    // With a selection, its start counts and not the cursor, which may stand at either end. In
    // %ARTIST - %TITLE with %TITLE selected, start is 10 and length 6; with no selection, length
    // is 0 and the cursor position is used.
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int length = line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
    const TemplateEditResult result = InsertPlaceholder(platform::toStdString(line->text()), start, length,
                                                        platform::toStdString(placeholder));
    line->setText(platform::toQString(result.text));
    // setText moves the cursor to the end, so the caret is placed after it.
    line->setCursorPosition(result.caret);
}

void TfrmFNameTag::showEvent(QShowEvent* event) {
    pages_->setCurrentIndex(ActiveTab());
    UpdateFNameTagStatusBar();
    // The tests run from left to right, so RegIni is checked for null before it is read. The
    // result is kept for done(), which must decide by what happened here even if the setting has
    // changed meanwhile.
    hostsPlayer_ = RegIni && readSettingBool(*RegIni, Setting::PlayerAlwaysShow) && HasMainWindowServices();
    // Inserting the panel in the layout makes it a child of this window, taken from its former
    // parent. That is why done() has to hand it back.
    if (QWidget* panel = hostsPlayer_ ? MainWindow().PlayerPanel() : nullptr) {
        // Above the status bar.
        layout_->insertWidget(layout_->indexOf(statusBar_), panel);
        panel->show();
    }
    TForm::showEvent(event);
}

// Close in the menu and the Close button both arrive here through QDialog::reject. The panel is
// returned and the grids are emptied before the base class finishes the dialog.
void TfrmFNameTag::done(int result) {
    if (hostsPlayer_)
        MainWindow().TakeBackPlayerPanel();
    // Cleared so that a further call to done() doesn't take the panel back a second time.
    hostsPlayer_ = false;
    // mRefreshInCatalogClick keeps this tick on while catalog refresh is on, so linked rows don't
    // survive the closing of the window.
    if (Item("mClearGrid")->isChecked())
        EmptyFNameTagGrids(sg1, sg2);
    UpdateFNameTagStatusBar();
    TForm::done(result);
}

void TfrmFNameTag::UpdateFNameTagStatusBar() {
    // BuildGrids gets here through AdvTabSetChange before the constructor has made the labels.
    if (!AdvTabSet || !statusPanels[0])
        return;
    const platform::StringGrid& grid = ActiveTab() == 0 ? sg1 : sg2;
    int selected = 0;
    // The header row is not counted. The total comes from sg1 on either tab, as both grids list
    // the same files.
    int total = sg1.rowCount() - 1;
    if (FNameTagGridsEmpty(sg1)) {
        total = 0;
    } else {
        // The count is the span from first to last row, which relies on the rows being in
        // ascending order without gaps: rows 3 to 7 give 7 - 3 + 1 = 5.
        const std::vector<int> rows = grid.selectedRows();
        if (!rows.empty())
            selected = rows.back() - rows.front() + 1;
    }
    const std::string format = LangText("Strings", "41", "%d of %d Items selected");
    statusPanels[0]->setText(
        platform::toQString(platform::formatLocalized(format, "%d of %d Items selected", {selected, total})));
    const platform::GridRect selection = grid.selection();
    // The inner max keeps the upper bound from falling below 1, since std::clamp is undefined when
    // its bounds cross. With only a header row both bounds are 1, and the test on the next line
    // then hides the texts.
    const int row = std::clamp(selection.top, 1, std::max(1, sg1.rowCount() - 1));
    // The row was clamped against sg1, so it is checked against the active grid before a cell of
    // that grid is read.
    const bool shown = total > 0 && row < grid.rowCount();
    statusPanels[1]->setText(shown ? platform::toQString(grid.cellView(std::max(selection.left, 0), row))
                                   : QString());
    // Path and name come from sg1 even on the ID3v2 tab, because sg2 has no path column. They are
    // joined without a separator, so the path cell has to end with its own.
    statusPanels[2]->setText(shown ? platform::toQString(sg1.cell(ftPath, row) + sg1.cell(ftName, row))
                                   : QString());
}

}  // namespace sv
