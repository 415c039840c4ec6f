/*
 * Runs a dialog that builds new file names from tags by a template and lists them beside the old
 * ones. The constructor makes the controls and menus first and links them afterwards, because six
 * options exist both as a check box and as a menu item that mirror each other. Two grids share row
 * numbers: sg holds path, new and old name, sgTmp the tags of the same file, with the header in
 * row 0. Grid watchers report selection changes and edits to the window. Closing empties the
 * grids; options pass through ReadSettings and WriteSettings.
 */
#include "rename/gui/Tagtofilename.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "lang/Lang.h"
#include "platform/Format.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "platform/gui/GridPlayInput.h"
#include "rename/TemplateList.h"
#include "rename/gui/PlaceholderLabel.h"
#include "rename/gui/TagtofilenameSettingRows.h"
#include "texttools/gui/Symbreplace.h"
#include "texttools/gui/ToolDialogParts.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/PaneSizes.h"

namespace sv {

// Routes the grid notifications the window acts on.
class TfrmTagFName::GridWatcher : public platform::StringGridObserver {
  public:
    // The grid is held by reference and is given this object here, so it must outlive the watcher;
    // the destructor signs off again. The callbacks made in BuildGrids capture the window, so a
    // watcher must not outlive the window either.
    GridWatcher(platform::StringGrid& grid, std::function<void()> selection,
                std::function<void(const platform::GridRect&)> edited)
        : grid_(grid), selection_(std::move(selection)), edited_(std::move(edited)) {
        grid_.addObserver(this);
    }
    ~GridWatcher() override { grid_.removeObserver(this); }
    void selectionChanged() override { selection_(); }
    void cellsEdited(const platform::GridRect& rect) override {
        // The tag grid's watcher is made with an empty edit callback, and calling an empty
        // std::function throws, so the check is needed; the selection callback has no check and
        // must be given.
        if (edited_)
            edited_(rect);
    }

  private:
    platform::StringGrid& grid_;
    std::function<void()> selection_;
    std::function<void(const platform::GridRect&)> edited_;
};

namespace {

constexpr QSize InitialSize{700, 640};
constexpr QSize SmallestSize{700, 500};
constexpr int DefaultTagsWidth = 315;

// One entry describes a clickable placeholder and the text beside it. descriptionName must match a
// row of the language table, which replaces the English description.
struct LabelSpec {
    const char* placeholder;
    const char* name;
    const char* descriptionName;
    const char* description;
    bool id3v2Only;
};
// The order counts twice: BuildTopPanel fills the panel from it, six to a column, and
// ApplyReadOptions pairs entry i with placeholderLabels[i]. An entry added in the middle moves
// those after it but keeps the pairing, because the labels are made from this same array.
constexpr LabelSpec LabelSpecs[] = {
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

// Makes a menu item that can be found again by its object name, through Item and by the language
// table. Callers connect the returned action themselves. Left out, the shortcut is an empty key
// sequence and the item has none.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {},
                 bool checkable = false) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    item->setCheckable(checkable);
    return item;
}

}  // namespace

// The build order matters. The menu bar must exist before BuildMenus fills it, the status labels
// before the first status update writes to them, and both the check boxes and the menu items
// before ConnectOptions pairs them. ConnectOptions also switches options on, which at once runs
// handlers that touch the grids, so BuildGrids has to come earlier.
TfrmTagFName::TfrmTagFName(QWidget* owner)
    : TForm(owner, "frmTagFName", QStringLiteral("Tag to File Name"), InitialSize) {
    setMinimumSize(SmallestSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    auto* top = new QWidget(this);
    BuildTopPanel(top);
    layout->addWidget(top);
    BuildGrids();
    layout->addWidget(splitter, 1);
    auto* status = new QStatusBar(this);
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = new QLabel(status);
        statusPanels[i]->setObjectName(QStringLiteral("StatusBar%1").arg(i));
        status->addWidget(statusPanels[i], i == 2 ? 1 : 0);
    }
    status->setSizeGripEnabled(true);
    layout->addWidget(status);
    BuildMenus();
    ConnectOptions();
    SetTextToolTargetWindow(ttTagFName, this);
    EnableRenameCommand();
    UpdateTagFNameStatusBar();
    RegisterTagtofilenameSettings(*this);
}

TfrmTagFName::~TfrmTagFName() {
    SetTextToolTargetWindow(ttTagFName, nullptr);
    // The watchers are plain objects without a Qt parent, so they are deleted by hand. They must
    // go while sg and sgTmp are still alive, since their destructor calls removeObserver on the
    // grid.
    delete namesWatcher_;
    delete tagsWatcher_;
    // The views go before the grids they show.
    delete sgView;
    // Deleting a view takes it out of its parent splitter, so Qt does not delete it a second time.
    // Left to Qt, the views would be deleted by the base class destructor, which runs after the
    // member grids are destroyed.
    delete sgTmpView;
}

// Gives a null pointer for an unknown name, and ConnectOptions and the settings methods use the
// result unchecked, so a name must be spelled as in AddItem. The search runs through all children
// of the window, not just one menu.
QAction* TfrmTagFName::Item(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TfrmTagFName::BuildTopPanel(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    auto* templateRow = new QHBoxLayout;
    auto* format = new QLabel(QStringLiteral("File Name Format Based on Tags:"), panel);
    format->setObjectName(QStringLiteral("lblcFNameFormat"));
    templateRow->addWidget(format);
    Edit = new QComboBox(panel);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setEditable(true);
    Edit->setInsertPolicy(QComboBox::NoInsert);
    Edit->setMaxVisibleItems(12);
    Edit->setEditText(QStringLiteral("%TRACK - %ARTIST - %TITLE"));
    UseSharedEditMenu(Edit->lineEdit());
    templateRow->addWidget(Edit, 1);
    btnAddTemplate = new QPushButton(QStringLiteral("+"), panel);
    btnAddTemplate->setObjectName(QStringLiteral("btnAddTemplate"));
    btnAddTemplate->setToolTip(QStringLiteral("Add template"));
    btnDelTemplate = new QPushButton(QStringLiteral("-"), panel);
    btnDelTemplate->setObjectName(QStringLiteral("btnDelTemplate"));
    btnDelTemplate->setToolTip(QStringLiteral("Delete current template"));
    for (QPushButton* button : {btnAddTemplate, btnDelTemplate}) {
        button->setFixedWidth(28);
        // In a dialog an auto-default button can be pressed by Enter. Without this, confirming a
        // typed template could click the add button.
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
        // Six rows fill one column pair before the next begins: %COMPOSER has index 7, so it lands
        // in row 7 % 6 = 1, with the label in column (7 / 6) * 2 = 2 and the description in column
        // 3.
        labels->addWidget(label, index % Rows, (index / Rows) * 2);
        labels->addWidget(description, index % Rows, (index / Rows) * 2 + 1);
        placeholderLabels.push_back(label);
        ++index;
    }
    middle->addWidget(templates, 1);

    auto* buttons = new QVBoxLayout;
    btnPrev = new QPushButton(QStringLiteral("Preview"), panel);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnRename = new QPushButton(QStringLiteral("Rename"), panel);
    btnRename->setObjectName(QStringLiteral("btnRename"));
    btnRename->setEnabled(false);
    for (QPushButton* button : {btnPrev, btnRename}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(90);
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
    // The box parameter is a reference to the member pointer, so each call also sets the member
    // that the rest of the window uses. The boxes fill two rows column by column: the fourth,
    // cbShowTags, has index 3 and goes to row 3 % 2 = 1, column 3 / 2 = 1.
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

    connect(btnAddTemplate, &QPushButton::clicked, this, &TfrmTagFName::btnAddTemplateClick);
    connect(btnDelTemplate, &QPushButton::clicked, this, &TfrmTagFName::btnDelTemplateClick);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmTagFName::mPreViewClick);
    connect(btnRename, &QPushButton::clicked, this, &TfrmTagFName::mRenameClick);
}

// Returns two functions, one for the selected files and one for the current file. They may be
// called long after this method has returned, so they hold names and path by value. The row comes
// from the grid in use, but the path is read from sg in either case, since that is the grid with
// the path and name columns.
GridFiles TfrmTagFName::PlayerFiles(bool names) {
    // Both grids list the same files row for row; the one in use gives the rows.
    auto path = [this](int row) { return sg.cell(rcFilePath, row) + sg.cell(rcOldName, row); };
    return {.selected =
                [this, names, path] {
                    std::vector<std::string> files;
                    // path joins the folder cell and the old-name cell as they stand, so the
                    // folder has to end with its separator. The old name is used, not the proposed
                    // one in rcNewName.
                    for (const int row : SelectedDataRows(names ? sg : sgTmp)) files.push_back(path(row));
                    return files;
                },
            .current =
                [this, names, path] {
                    const int row = (names ? sg : sgTmp).currentCell().row;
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
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({InitialSize.width() - DefaultTagsWidth, DefaultTagsWidth});
    // Matches the unchecked cbShowTags: ShowTagGrid runs when the box changes, so the first state
    // has to be set by hand.
    sgTmpView->hide();
    sg.setCanEditCell([this](int col, int) { return col == rcNewName; });
    // Editing is refused while the whole tag grid is selected.
    sgTmp.setCanEditCell([this](int, int) {
        // Row 0 is left out, as it is the header. The row count test makes an exception for a
        // single file: with 2 rows, header and one file, the whole grid may be selected and still
        // be edited, while with 3 rows such a selection refuses.
        const platform::GridRect all{0, 1, sgTmp.colCount() - 1, sgTmp.rowCount() - 1};
        return sgTmp.selection() != all || sgTmp.rowCount() <= 2;
    });
    sgTmpView->setEditorKindProvider([](int col, int) {
        return col == patYear ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    namesWatcher_ = new GridWatcher(
        sg, [this] { NamesSelectionChanged(); },
        [this](const platform::GridRect& rect) { NamesCellsEdited(rect); });
    tagsWatcher_ = new GridWatcher(sgTmp,
                                   [this] {
                                       sgTag = 0;
                                       UpdateTagFNameStatusBar();
                                   },
                                   {});
    for (platform::GridView* view : {sgView, sgTmpView}) {
        InstallGridPlayInput(view, this, PlayerFiles(view == sgView), ToolWindowActions, ToolWindowActions);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->installEventFilter(this);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
            ShowGridPopup(view == sgView, view->viewport()->mapToGlobal(pos));
        });
    }
}

// Items with an action of their own are connected here; the check items in the Options menu get
// their connections in ConnectOptions. mDelSpacesAuto and mApplyToExt have no check box, so the
// settings methods look them up by name.
void TfrmTagFName::BuildMenus() {
    QMenu* file = menu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mFile"));
    connect(AddItem(file, "mAddFiles", QStringLiteral("Add Files"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TfrmTagFName::mAddFilesClick);
    connect(AddItem(file, "mAddFolder", QStringLiteral("Add Folder"), QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, &TfrmTagFName::mAddFolderClick);
    file->addSeparator();
    connect(AddItem(file, "mClose", QStringLiteral("Close"), QKeySequence(Qt::ALT | Qt::Key_X)),
            &QAction::triggered, this, &QDialog::reject);

    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mEdit"));
    connect(AddItem(edit, "mCut", QStringLiteral("Cut")), &QAction::triggered, this,
            &TfrmTagFName::mCutClick);
    connect(AddItem(edit, "mCopy", QStringLiteral("Copy")), &QAction::triggered, this,
            &TfrmTagFName::mCopyClick);
    connect(AddItem(edit, "mPaste", QStringLiteral("Paste")), &QAction::triggered, this,
            &TfrmTagFName::mPasteClick);
    connect(AddItem(edit, "mSelectAll", QStringLiteral("Select All")), &QAction::triggered, this,
            &TfrmTagFName::mSelectAllClick);
    connect(AddItem(edit, "mClearSelected", QStringLiteral("Clear Selected")), &QAction::triggered, this,
            &TfrmTagFName::mClearSelectedClick);
    connect(AddItem(edit, "mDelRow", QStringLiteral("Remove Items"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &TfrmTagFName::mDelRowClick);
    edit->addSeparator();
    connect(AddItem(edit, "mEditCell", QStringLiteral("Edit")), &QAction::triggered, this,
            &TfrmTagFName::mEditCellClick);
    edit->addSeparator();
    connect(AddItem(edit, "mPreView", QStringLiteral("Preview"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &TfrmTagFName::mPreViewClick);
    QAction* rename =
        AddItem(edit, "mRename", QStringLiteral("Rename"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    rename->setEnabled(false);
    connect(rename, &QAction::triggered, this, &TfrmTagFName::mRenameClick);

    QMenu* service = menu->addMenu(QStringLiteral("Service"));
    service->setObjectName(QStringLiteral("mService"));
    connect(AddItem(service, "mReplace", QStringLiteral("Replace Character Combinations"),
                    QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, &TfrmTagFName::mReplaceClick);
    connect(AddItem(service, "mRepList", QStringLiteral("Character Combination List..."),
                    QKeySequence(Qt::ALT | Qt::Key_R)),
            &QAction::triggered, this, [] {
                if (frmSymbReplace)
                    platform::ShowModal(frmSymbReplace);
            });
    service->addSeparator();
    connect(AddItem(service, "mAddSymbols", QStringLiteral("Add Symbols..."),
                    QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)),
            &QAction::triggered, this, &TfrmTagFName::mAddSymbolsClick);
    connect(AddItem(service, "mDelSymbols", QStringLiteral("Delete Symbols..."),
                    QKeySequence(Qt::CTRL | Qt::Key_BracketRight)),
            &QAction::triggered, this, &TfrmTagFName::mDelSymbolsClick);
    connect(
        AddItem(service, "mDelSpaces", QStringLiteral("Trim spaces..."), QKeySequence(Qt::CTRL | Qt::Key_E)),
        &QAction::triggered, this, &TfrmTagFName::mDelSpacesClick);
    AddItem(service, "mDelSpacesAuto", QStringLiteral("Trim spaces automatically"), {}, true)
        ->setChecked(true);
    service->addSeparator();
    QAction* footer =
        AddItem(service, "mFind", QStringLiteral("Search Footer"), QKeySequence(Qt::CTRL | Qt::Key_F), true);
    // The signal has to be triggered, not toggled: the handler below calls setChecked when the
    // menu opens, and that sends toggled but not triggered, so refreshing the tick does not show
    // or hide a footer.
    connect(footer, &QAction::triggered, this, [this](bool shown) {
        platform::ShowSearchFooter(sgTmpView->hasFocus() ? sgTmpView : sgView, shown);
    });
    connect(service, &QMenu::aboutToShow, this, [this, footer] {
        // Each grid has its own footer, so the one tick is set for the grid the command would act
        // on now: the tag grid if it has the focus, otherwise the names.
        platform::GridView* view = sgTmpView->hasFocus() ? sgTmpView : sgView;
        footer->setChecked(view->searchFooter()->isVisible());
    });
    connect(
        AddItem(service, "mCounter", QStringLiteral("Add Counter..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, &TfrmTagFName::mCounterClick);
    QMenu* cases = service->addMenu(QStringLiteral("Characters Case"));
    cases->setObjectName(QStringLiteral("mSymbCase"));
    const std::pair<const char*, CaseCommand> caseItems[] = {{"mCaseLower", CaseCommand::Lower},
                                                             {"mCaseUpper", CaseCommand::Upper},
                                                             {"mCaseEveryWordBig", CaseCommand::EveryWord},
                                                             {"mCaseFirstWordBig", CaseCommand::FirstWord}};
    const char* caseCaptions[] = {"lower case", "UPPER CASE", "Capitalize Every Word",
                                  "Capitalize First Word"};
    for (size_t i = 0; i < std::size(caseItems); ++i) {
        // The command is copied and captured by value, because caseItems is local to this method
        // and gone when the item is clicked.
        const CaseCommand command = caseItems[i].second;
        connect(AddItem(cases, caseItems[i].first, QString::fromLatin1(caseCaptions[i])), &QAction::triggered,
                this, [this, command] { CaseCommandClick(command); });
    }
    cases->addSeparator();
    AddItem(cases, "mApplyToExt", QStringLiteral("Include Extension"), {}, true);

    QMenu* options = menu->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mProperties"));
    AddItem(options, "mReadID3v1", QStringLiteral("Read ID3v1 Tags"), {}, true);
    AddItem(options, "mReadID3v2", QStringLiteral("Read ID3v2 Tags"), {}, true);
    options->addSeparator();
    AddItem(options, "mShowPath", QStringLiteral("Show File Path"), {}, true);
    AddItem(options, "mShowTags", QStringLiteral("Show File Tags"), {}, true);
    options->addSeparator();
    AddItem(options, "mShowColor", QStringLiteral("Color Highlighting"), {}, true);
    AddItem(options, "mRefreshInCatalog", QStringLiteral("Refresh Tags in a Catalog"), {}, true);
}

// Pairs each menu item with its check box, then attaches the effects to the boxes alone. A click
// on the menu item reaches the effect through its box, so the effect runs once whichever of the
// two was used.
void TfrmTagFName::ConnectOptions() {
    const std::pair<const char*, QCheckBox*> twins[] = {
        {"mReadID3v1", cbReadID3v1}, {"mReadID3v2", cbReadID3v2}, {"mShowPath", cbShowFilePath},
        {"mShowTags", cbShowTags},   {"mShowColor", cbShowColor}, {"mRefreshInCatalog", cbRefreshInCatalog},
    };
    for (const auto& [name, box] : twins) {
        QAction* item = Item(name);
        // The two connections form a loop that ends by itself: setChecked sends toggled only on a
        // real change. Ticking the menu item ticks the box, the box calls back to an item that is
        // already ticked, and nothing more is sent.
        connect(item, &QAction::toggled, box, &QCheckBox::setChecked);
        connect(box, &QCheckBox::toggled, item, &QAction::setChecked);
    }
    connect(cbReadID3v1, &QCheckBox::toggled, this, [this] { ApplyReadOptions(); });
    connect(cbReadID3v2, &QCheckBox::toggled, this, [this] { ApplyReadOptions(); });
    connect(cbShowFilePath, &QCheckBox::toggled, this, &TfrmTagFName::ShowPathColumn);
    connect(cbShowTags, &QCheckBox::toggled, this, &TfrmTagFName::ShowTagGrid);
    connect(cbShowColor, &QCheckBox::toggled, this, &TfrmTagFName::ColorRenameStatus);
    // Set after the connections, so these calls also tick the menu items and run ShowPathColumn
    // and ColorRenameStatus. cbShowTags stays off, in step with the tag grid hidden in BuildGrids.
    cbShowFilePath->setChecked(true);
    cbShowColor->setChecked(true);
    cbRefreshInCatalog->setChecked(true);
}

// An ID3v1 tag has no composer, original artist, copyright, URL or encoder.
void TfrmTagFName::ApplyReadOptions() {
    // With only ID3v1 ticked, entries 7 to 11, from %COMPOSER to %ENCODED, are disabled. With both
    // ticked, ID3v2 alone or neither, v1Only is false and they stay usable.
    const bool v1Only = cbReadID3v1->isChecked() && !cbReadID3v2->isChecked();
    for (size_t i = 0; i < placeholderLabels.size(); ++i) {
        if (!LabelSpecs[i].id3v2Only)
            continue;
        placeholderLabels[i]->setEnabled(!v1Only);
        placeholderLabels[i]->buddy()->setEnabled(!v1Only);
    }
}

void TfrmTagFName::ShowPathColumn(bool shown) {
    // Hiding the column leaves its cells in place; the status bar and PlayerFiles go on reading
    // the path from them.
    sg.setColumnHidden(rcFilePath, !shown);
}

void TfrmTagFName::ShowTagGrid(bool shown) {
    sgTmpView->setVisible(shown);
}

// Loads the check options straight into the controls: setChecked sends toggled for a value that
// changes, so the mirrored menu items, the path column, the tag grid and the placeholder states
// follow without further calls. The two colours have no control here and are kept in colors_.
void TfrmTagFName::ReadSettings(const SettingsStore& store) {
    Item("mDelSpacesAuto")->setChecked(readSettingBool(store, Setting::TagFNameDelSpacesAuto));
    Item("mApplyToExt")->setChecked(readSettingBool(store, Setting::TagFNameApplyToExt));
    cbReadID3v1->setChecked(readSettingBool(store, Setting::TagFNameReadID3v1));
    cbReadID3v2->setChecked(readSettingBool(store, Setting::TagFNameReadID3v2));
    cbShowFilePath->setChecked(readSettingBool(store, Setting::TagFNameShowPath));
    cbShowTags->setChecked(readSettingBool(store, Setting::TagFNameShowTags));
    cbRefreshInCatalog->setChecked(readSettingBool(store, Setting::TagFNameRefreshInCatalog));
    cbShowColor->setChecked(readSettingBool(store, Setting::TagFNameColorHightlighting));
    colors_.success =
        static_cast<platform::GridColor>(readSettingInteger(store, Setting::TagFNameChSuccessful));
    colors_.error = static_cast<platform::GridColor>(readSettingInteger(store, Setting::TagFNameChError));
    Edit->clear();
    for (const std::string& entry : ReadTagFNameTemplates(store)) Edit->addItem(platform::toQString(entry));
    // Has to follow the loop: the first item added to an empty combo box becomes current and puts
    // its text in the field, which would cover the stored template.
    Edit->setEditText(platform::toQString(readSettingText(store, Setting::TagFNameTemplate)));
    const int tagsWidth = readSettingSize(store, Setting::TagFNameTagsWidth, CurrentDesktop());
    // The names grid asks for at least 100 pixels: at a window width of 700 and a stored 650 for
    // the tags, the difference of 50 is raised to 100.
    splitter->setSizes({std::max(width() - tagsWidth, 100), tagsWidth});
    std::vector<int> widths;
    for (int col = 0; col < sg.colCount(); ++col) widths.push_back(sg.columnWidth(col));
    widths = store.readColumnWidths(columnWidthSection(ColumnWidthGrid::TagFName1), widths, CurrentDesktop());
    for (int col = 0; col < sg.colCount(); ++col) sg.setColumnWidth(col, widths[static_cast<size_t>(col)]);
    widths.clear();
    for (int col = 0; col < sgTmp.colCount(); ++col) widths.push_back(sgTmp.columnWidth(col));
    widths = store.readColumnWidths(columnWidthSection(ColumnWidthGrid::TagFName2), widths, CurrentDesktop());
    for (int col = 0; col < sgTmp.colCount(); ++col)
        sgTmp.setColumnWidth(col, widths[static_cast<size_t>(col)]);
}

// Mirrors ReadSettings, setting for setting; an option added to one needs its counterpart in the
// other.
void TfrmTagFName::WriteSettings(SettingsStore& store) const {
    writeSettingBool(store, Setting::TagFNameDelSpacesAuto, Item("mDelSpacesAuto")->isChecked());
    writeSettingBool(store, Setting::TagFNameApplyToExt, Item("mApplyToExt")->isChecked());
    writeSettingBool(store, Setting::TagFNameReadID3v1, cbReadID3v1->isChecked());
    writeSettingBool(store, Setting::TagFNameReadID3v2, cbReadID3v2->isChecked());
    writeSettingBool(store, Setting::TagFNameShowPath, cbShowFilePath->isChecked());
    writeSettingBool(store, Setting::TagFNameShowTags, cbShowTags->isChecked());
    writeSettingBool(store, Setting::TagFNameRefreshInCatalog, cbRefreshInCatalog->isChecked());
    writeSettingBool(store, Setting::TagFNameColorHightlighting, cbShowColor->isChecked());
    writeSettingInteger(store, Setting::TagFNameChSuccessful, static_cast<int32_t>(colors_.success));
    writeSettingInteger(store, Setting::TagFNameChError, static_cast<int32_t>(colors_.error));
    WriteTagFNameTemplates(store, Templates());
    // Stored apart from the list, because the field may hold a template that was never added to
    // it.
    writeSettingText(store, Setting::TagFNameTemplate, platform::toStdString(Edit->currentText()));
    // While the tag grid is hidden its width is the one read, without the damage of a stored one.
    writeSettingInteger(store, Setting::TagFNameTagsWidth,
                        splitter->sizes().size() == 2 && sgTmpView->isVisible()
                            ? splitter->sizes()[1]
                            : readSettingSize(store, Setting::TagFNameTagsWidth, CurrentDesktop()));
    std::vector<int> widths;
    for (int col = 0; col < sg.colCount(); ++col) widths.push_back(sg.columnWidth(col));
    store.writeColumnWidths(columnWidthSection(ColumnWidthGrid::TagFName1), widths);
    widths.clear();
    for (int col = 0; col < sgTmp.colCount(); ++col) widths.push_back(sgTmp.columnWidth(col));
    store.writeColumnWidths(columnWidthSection(ColumnWidthGrid::TagFName2), widths);
}

std::vector<std::string> TfrmTagFName::Templates() const {
    std::vector<std::string> list;
    for (int i = 0; i < Edit->count(); ++i) list.push_back(platform::toStdString(Edit->itemText(i)));
    return list;
}

void TfrmTagFName::btnAddTemplateClick() {
    std::vector<std::string> list = Templates();
    const QString text = Edit->currentText();
    if (AddTemplate(list, platform::toStdString(text)))
        Edit->addItem(text);
    Edit->setEditText(text);
}

void TfrmTagFName::btnDelTemplateClick() {
    std::vector<std::string> list = Templates();
    // Must run before clear, which empties the field that names the template to remove.
    // RemoveTemplate changes list and returns the text to show next; the combo box is then rebuilt
    // from what is left.
    const std::string next = RemoveTemplate(list, platform::toStdString(Edit->currentText()));
    Edit->clear();
    for (const std::string& entry : list) Edit->addItem(platform::toQString(entry));
    Edit->setEditText(platform::toQString(next));
}

void TfrmTagFName::PlaceholderClick(const QString& placeholder) {
    QLineEdit* line = Edit->lineEdit();
    // A selection is replaced, otherwise the placeholder goes in at the cursor with length 0. If
    // %ARTIST is selected in "%TRACK - %ARTIST - %TITLE", start is 9 and length 7. selectionStart
    // gives -1 without a selection, hence the check before it is used.
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int length = line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
    const TemplateEditResult result = InsertPlaceholder(platform::toStdString(line->text()), start, length,
                                                        platform::toStdString(placeholder));
    line->setText(platform::toQString(result.text));
    // setText moves the cursor to the end, so the caret has to be set after it.
    line->setCursorPosition(result.caret);
}

void TfrmTagFName::showEvent(QShowEvent* event) {
    sg.hideColumn(rcCatalogRow);
    Edit->lineEdit()->end(false);
    ColorRenameStatus(false);
    UpdateTagFNameStatusBar();
    EnableRenameCommand();
    TForm::showEvent(event);
}

// Both grids are emptied at every close, so no stored catalog row outlives the window.
void TfrmTagFName::done(int result) {
    // The Close item runs reject, which in QDialog calls done, so the cleanup belongs here. The
    // selection goes back to the first data cell, column 0 of row 1, before the grids are emptied,
    // so it does not span rows that no longer exist.
    for (platform::StringGrid* grid : {&sg, &sgTmp}) grid->setSelection({0, 1, 0, 1});
    EmptyTagFNameGrids(sg, sgTmp);
    NameBeforeEdit.clear();
    EnableRenameCommand();
    UpdateTagFNameStatusBar();
    TForm::done(result);
}

void TfrmTagFName::UpdateTagFNameStatusBar() {
    // The tag grid is used only if it has the focus and NamesGridFocused is false; with the focus
    // in the template field, for instance, the names grid counts.
    const platform::StringGrid& grid = NamesGridFocused() || !sgTmpView->hasFocus() ? sg : sgTmp;
    int selected = 0;
    int total = sg.rowCount() - 1;
    // An empty list can still have one blank row under the header, so a single row without an old
    // name counts as no file and gives total 0.
    if (total == 1 && sg.cellView(rcOldName, 1).empty()) {
        total = 0;
    } else {
        // The count is taken as a span from the first to the last selected row: rows 3 to 5 give 5
        // - 3 + 1 = 3. The rows have to come in ascending order for that.
        const std::vector<int> rows = grid.selectedRows();
        if (!rows.empty())
            selected = rows.back() - rows.front() + 1;
    }
    const std::string format = LangText("Strings", "41", "%d of %d Items selected");
    statusPanels[0]->setText(
        platform::toQString(platform::formatLocalized(format, "%d of %d Items selected", {selected, total})));
    const platform::GridRect selection = grid.selection();
    // A selection that reaches into the header has top 0; it is raised to 1 so that a file's cell
    // is shown and not a column title.
    const int row = std::max(selection.top, 1);
    statusPanels[1]->setText(
        total == 0 ? QString() : platform::toQString(grid.cellView(std::max(selection.left, 0), row)));
    // Read from sg even when the tag grid supplied the row, as equal row numbers mean the same
    // file in both.
    statusPanels[2]->setText(
        total == 0 ? QString() : platform::toQString(sg.cell(rcFilePath, row) + sg.cell(rcOldName, row)));
}

}  // namespace sv
