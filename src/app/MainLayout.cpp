// The main window's widgets: tool bars, pager pages, side panels, the player
// panel along the bottom.
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ExplorerPane.h"
#include "app/GroupsPanel.h"
#include "app/Main.h"
#include "app/PlayerPart.h"
#include "app/ShownWidth.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/GridView.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/PaneSizes.h"

namespace sv {

namespace {

// One tool bar button as a table row. The name becomes the action's object name, and
// SetToolBarTextMode looks the action up by it again.
struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* hint;
    QStyle::StandardPixmap icon;
    bool captionInSelectiveMode;  // shown in the default "certain labels on the right" mode
};

// The order here is the order on the bar. Item finds each action by its name, so a renamed row
// must be renamed wherever that name is looked up.
constexpr ButtonSpec mainButtons[] = {
    {"tbNew", "New Catalog", "Create new catalog", QStyle::SP_FileIcon, true},
    {"tbOpen", "Open Catalog", "Load catalog from file", QStyle::SP_DialogOpenButton, false},
    {"tbSave", "Save Catalog", "Save catalog", QStyle::SP_DialogSaveButton, false},
    {"tbAddFolder", "Add Folder", "Add folder to the catalog", QStyle::SP_DirIcon, true},
    {"tbAddFiles", "Add Files", "Add files to the catalog", QStyle::SP_FileLinkIcon, true},
    {"tbGroups", "Groups", "Groups", QStyle::SP_FileDialogListView, true},
    {"tbRefresh", "Update Catalog", "Update catalog", QStyle::SP_BrowserReload, false},
    {"tbFind", "Find", "Search in catalog", QStyle::SP_FileDialogContentsView, true},
    {"tbOptions", "Options", "Options", QStyle::SP_FileDialogDetailedView, false},
    {"tbTagEdit", "Tag Editor", "Edit tags", QStyle::SP_FileDialogInfoView, true},
    {"tbWinamp", "Winamp", "Winamp management", QStyle::SP_MediaPlay, true},
    {"tbWMP", "Media Player", "Windows Media Plager management", QStyle::SP_MediaVolume, false},
    {"tbAIMP", "AIMP Controls", "AIMP Controls", QStyle::SP_MediaSeekForward, false},
};

// These buttons keep their text beside the icon in every text mode, because SetToolBarTextMode
// walks only mainButtons.
constexpr ButtonSpec gridButtons[] = {
    {"atbSGCut", "Cut", "Cut text from selected items", QStyle::SP_DialogDiscardButton, true},
    {"atbSGCopy", "Copy", "Copy text from selected items", QStyle::SP_FileDialogToParent, true},
    {"atbSGPaste", "Paste", "Paste text from clipboard", QStyle::SP_DialogApplyButton, true},
    {"atbSGUndo", "Undo", "Undo", QStyle::SP_ArrowBack, true},
    {"atbSGRedo", "Redo", "Redo", QStyle::SP_ArrowForward, true},
    {"atbSGEdit", "Edit", "Edit", QStyle::SP_FileDialogDetailedView, true},
    {"atbSGRemove", "Remove Items", "Remove Items", QStyle::SP_TrashIcon, true},
    {"atbSGClear", "Clear", "Clear selected", QStyle::SP_DialogResetButton, true},
};

// The button starts disabled and stays so until the code that serves its command enables it.
QAction* AddButton(QToolBar* bar, const ButtonSpec& spec) {
    QAction* button = bar->addAction(bar->style()->standardIcon(spec.icon), QString::fromUtf8(spec.caption));
    button->setObjectName(QString::fromLatin1(spec.name));
    button->setToolTip(QString::fromUtf8(spec.hint));
    button->setEnabled(false);
    return button;
}

}  // namespace

// Must run before BuildBody, whose catalog page puts AdvToolBarSG into its layout.
void TfrmMain::BuildToolBars() {
    // The tool bars are called by what the user reads for them: the main one
    // by its View menu item, the catalog's by the page it serves.
    AdvToolBar = new QToolBar;
    AdvToolBar->setObjectName(QStringLiteral("AdvToolBar"));
    addToolBar(AdvToolBar);
    platform::NameAfter(AdvToolBar, [this] { return platform::CaptionText(Item("mToolbar")); });
    for (const ButtonSpec& spec : mainButtons) AddButton(AdvToolBar, spec);
    // This comes after the loop because it looks up the button widget of each action, which exists
    // only once the action is on the bar.
    SetToolBarTextMode(1);

    // This bar is not added to the window's tool bar area. BuildCatalogPage places it above the
    // grid, and the page then owns it.
    AdvToolBarSG = new QToolBar;
    AdvToolBarSG->setObjectName(QStringLiteral("AdvToolBarSG"));
    // The pager is made later, in BuildBody, so the name is given as a function that reads the
    // tab's text and not as a finished string.
    platform::NameAfter(AdvToolBarSG, [this] { return AdvOfficePager->tabText(0); });
    AdvToolBarSG->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const ButtonSpec& spec : gridButtons) AddButton(AdvToolBarSG, spec);
}

// Mode 0 shows text on every main button, 2 on none, and any other value only on those marked in
// the table. The mode is stored so that RestoreAfterLanguageSwitch can apply it again.
void TfrmMain::SetToolBarTextMode(int buttonsText) {
    toolBarTextMode_ = buttonsText;
    for (const ButtonSpec& spec : mainButtons) {
        auto* button = qobject_cast<QToolButton*>(AdvToolBar->widgetForAction(Item(spec.name)));
        // An action without a tool button on this bar gives null here and is passed over.
        if (!button)
            continue;
        // With mode 1, tbNew is marked and shows "New Catalog" beside its icon, while tbOpen is
        // not and shows the icon alone.
        const bool withText = buttonsText == 0 || (buttonsText != 2 && spec.captionInSelectiveMode);
        button->setToolButtonStyle(withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    // The tool bar's context menu shows the layout in use.
    const char* const layoutItems[] = {"pToolBarShowText", "pToolBarSelTextRight", "pToolBarNoText"};
    // Values other than 0 and 2 map to index 1, so the index cannot leave the array.
    if (QAction* item = Item(layoutItems[buttonsText == 0 ? 0 : buttonsText == 2 ? 2 : 1]))
        item->setChecked(true);
}

QWidget* TfrmMain::BuildCatalogPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AdvToolBarSG);
    sgView = new platform::GridView(sg);
    // The object name is "sg", not the member's name, so a search by name must use "sg".
    sgView->setObjectName(QStringLiteral("sg"));
    // The catalog is called by the tab that shows it.
    platform::NameAfter(sgView, [this] { return AdvOfficePager->tabText(0); });
    // Until a catalog or the settings bring widths, the columns fit their texts.
    sgView->fitColumnWidths();
    // The stretch of 1 gives the grid all the height that the tool bar leaves.
    layout->addWidget(sgView, 1);
    return page;
}

QWidget* TfrmMain::BuildBody() {
    AdvOfficePager = new QTabWidget;
    AdvOfficePager->setObjectName(QStringLiteral("AdvOfficePager"));
    // This page must stay the first tab, since the names of the grid and its tool bar are read
    // from tabText(0).
    AdvOfficePager->addTab(BuildCatalogPage(), QStringLiteral("String Grid Browser"));
    explorer_ = std::make_unique<ExplorerPane>(
        *this, AdvOfficePager,
        ExplorerPane::RowCommands{[this] { pExpShowCatalogClick(); }, [this] { atbExpDeleteClick(); }});
    AdvOfficePager->addTab(explorer_->Widget(), QStringLiteral("Catalog Explorer"));
    auto* catalogArea = new QSplitter(Qt::Horizontal);
    catalogArea->setObjectName(QStringLiteral("SplitterGroups"));
    groups_ = std::make_unique<GroupsPanel>(*this);
    catalogArea->addWidget(groups_->Widget());
    catalogArea->addWidget(AdvOfficePager);
    // Extra width goes to the pager at index 1, so widening the window leaves the groups panel as
    // it is. The sizes below work as shares: 220 to 780 gives the groups 22 percent at first.
    catalogArea->setStretchFactor(1, 1);
    catalogArea->setSizes({220, 780});

    player_ = std::make_unique<PlayerPart>(*this);
    QWidget* body = player_->Frame(catalogArea);
    // The width has to be set before KeepShownWidth is given it.
    groupPanelWidth_ = settingDefaultInteger(Setting::GeneralGroupPanelWidth);
    KeepShownWidth(groups_->Widget(), groupPanelWidth_);
    return body;
}

// BuildBody makes player_, so neither this nor TakeBackPlayerPanel may be called before it.
QWidget* TfrmMain::PlayerPanel() {
    return player_->Panel();
}

void TfrmMain::TakeBackPlayerPanel() {
    player_->TakeBackPanel(centralWidget());
}

}  // namespace sv
