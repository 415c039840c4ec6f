// The recent catalogs: the list behind the File menu's "Open Recent" submenu
// and the same list dropping down from the Open button, the items' looks, and
// the list's place in the settings. Opening an item is the Open command's.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogState.h"
#include "catalog/RecentCatalogs.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A menu caption takes '&' for a shortcut mark; paths keep theirs.
QString MenuCaption(const std::string& text) {
    return platform::toQString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void TfrmMain::ShowRecentMenus(bool shown) {
    mRecent->menuAction()->setVisible(shown);
    // Only a list to drop down gives the Open button its arrow; without one a
    // press anywhere on it opens a catalog. The mode goes first: a change of
    // menu makes the button measure itself again.
    if (auto* open = qobject_cast<QToolButton*>(AdvToolBar->widgetForAction(Item("tbOpen")))) {
        open->setPopupMode(shown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        open->setMenu(shown ? AdvPopupRecent : nullptr);
    }
}

void TfrmMain::LoadRecentList() {
    try {
        RecentCatalogs = ReadRecentCatalogs(*RegIni);
        ShowRecentMenus(!RecentCatalogs.empty());
        if (!RecentCatalogs.empty())
            UpdateRecentList(CatalogFileName.empty() ? std::string(RecentMenusOnly) : CatalogFileName);
    } catch (const std::exception&) {
        // The menus stay as far as they were built.
    }
}

void TfrmMain::UpdateRecentList(const std::string& path) {
    if (path != RecentMenusOnly)
        AddRecentCatalog(RecentCatalogs, path);
    const size_t shown = std::min(RecentCatalogs.size(), static_cast<size_t>(RecentMenuItemCount));
    for (size_t i = 0; i < shown; ++i) {
        const std::string& entry = RecentCatalogs[i];
        const RecentItemLook look = DescribeRecentItem(entry, i, path, FileExists(entry));
        for (QAction* item : {mRecentItems[i], pRecentItems[i]}) {
            QFont font = item->font();
            font.setBold(look.bold);
            item->setFont(font);
            if (look.setHint)
                item->setToolTip(platform::toQString(entry));
            item->setText(MenuCaption(look.caption));
            item->setEnabled(look.enabled);
            item->setVisible(true);
        }
    }
}

void TfrmMain::StoreRecentList() {
    StoreRecentCatalogs(*RegIni, RecentCatalogs, CatalogFileName, OpenDialogFileName, FileExists);
}

}  // namespace sv
