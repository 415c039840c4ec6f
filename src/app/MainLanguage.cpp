// Applying a language: the pass that writes the texts of every window, the
// main window's own step of it, and what a switch must put back afterwards.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include <vector>

#include "app/Main.h"
#include "app/PlayerPart.h"
#include "catalog/CatalogGrid.h"
#include "catalog/ColumnHeaderTexts.h"
#include "lang/GlobalTexts.h"
#include "lang/Lang.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"
#include "platform/gui/Mnemonics.h"
#include "platform/gui/QtText.h"
#include "player/gui/PlaylistPane.h"

namespace sv {

namespace {

// Widgets that do not redraw while the pass writes into them; each redraws
// once when the pass is over, however it ended.
class UpdateModeFrame {
  public:
    explicit UpdateModeFrame(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets) {
            if (!widget)
                continue;
            widgets_.emplace_back(widget);
            widget->setUpdatesEnabled(false);
        }
    }
    ~UpdateModeFrame() {
        for (const QPointer<QWidget>& widget : widgets_)
            if (widget)
                widget->setUpdatesEnabled(true);
    }
    UpdateModeFrame(const UpdateModeFrame&) = delete;
    UpdateModeFrame& operator=(const UpdateModeFrame&) = delete;

  private:
    std::vector<QPointer<QWidget>> widgets_;
};

}  // namespace

void TfrmMain::LoadLanguage(const std::string& path) {
    UpdateModeFrame frame({AdvToolBar, AdvToolBarSG,
                           findChild<QToolBar*>(QStringLiteral("AdvToolBarExplorer")), sgView,
                           findChild<QWidget*>(QStringLiteral("sgPlaylist")), menuBar()});
    platform::GridUpdate catalogUpdate(sg);
    try {
        setLangIni(path);
        applyRootCaption(ApplyGlobalTexts());
        // The main window's step ends by handing its search-bar texts on to the
        // other windows' grids.
        applyTexts();
        RunLanguageSteps();
        // The column names are read once; every grid and box that names a
        // column takes its title from this list.
        const ColumnHeaderTexts headers = ReadColumnHeaderTexts();
        // Later header cells of the catalog grids hold catalog data and are left alone.
        TitleColumns(sg, CatalogHeaderItems, headers);
        TitleColumns(sgtmp, CatalogHeaderItems, headers);
        HandOutColumnHeaders(headers);
    } catch (...) {
        // A pass that cannot go on leaves the windows after that point in the
        // texts they had; nothing is reported.
    }
    // Names and underlined letters follow the captions and hints the pass has just written.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        platform::NameControlsByCaption(window);
        platform::RefreshMnemonics(window);
    }
}

void TfrmMain::applyRootCaption(const std::string& oldRoot) {
    const std::string& root = CurrentGlobalTexts().localCatalog;
    auto* address = findChild<QComboBox*>(QStringLiteral("cbAddress"));
    if (address && address->currentText() == platform::toQString(oldRoot) && oldRoot != root)
        address->setEditText(platform::toQString(root));
}

void TfrmMain::CheckLanguageItem(const std::string& name) {
    if (name.empty()) {
        if (QAction* checked = languageGroup->checkedAction())
            checked->setChecked(false);
        mEnglishDef->setChecked(mEnglishDef->isVisible());
        return;
    }
    if (QAction* item = findChild<QAction*>(QStringLiteral("mLang") + platform::toQString(name)))
        item->setChecked(true);
}

void TfrmMain::RestoreAfterLanguageSwitch() {
    if (toolBarTextMode_ != 2)
        SetToolBarTextMode(toolBarTextMode_);
    sgSelectionChanged();
    if (player_)
        player_->Pane()->sgPlaylistSelectionChanged();
    SetStatusPanelText(0, platform::toQString(FormatText(texts::TracksInDatabase, {CatalogItemCount(sg)})));
}

}  // namespace sv
