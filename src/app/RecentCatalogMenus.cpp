/*
 * Shows one list of recent catalogs in two menus, the submenu and the Open button's drop-down. The
 * constructor makes a fixed number of hidden actions in both; Load reads the list from the
 * settings and decides whether the menus appear, and Update changes the list and redraws the
 * actions in pairs. The list itself is the global RecentCatalogs, not a member, so Update and
 * Store work on whatever it holds at the time.
 */
#include "app/RecentCatalogMenus.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/MainGlobals.h"
#include "catalog/CatalogState.h"
#include "catalog/RecentCatalogs.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error argument keeps the check from throwing: a path that cannot be looked at counts as
    // missing, and so does a folder.
    return std::filesystem::is_regular_file(path, error);
}

// A menu caption takes '&' for a shortcut mark; paths keep theirs.
QString MenuCaption(const std::string& text) {
    // A name such as "R&B" becomes "R&&B", which Qt draws as "R&B".
    return platform::toQString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

RecentCatalogMenus::RecentCatalogMenus(QMenu& submenu, QToolButton* openButton, QWidget& owner,
                                       const std::function<void(QAction*)>& choose)
    : mRecent(&submenu), AdvPopupRecent(new QMenu(&owner)), openButton_(openButton) {
    AdvPopupRecent->setObjectName(QStringLiteral("AdvPopupRecent"));
    for (int i = 0; i < RecentMenuItemCount; ++i) {
        const auto index = static_cast<size_t>(i);
        mRecentItems[index] = mRecent->addAction(QString());
        mRecentItems[index]->setObjectName(QStringLiteral("mRecent%1").arg(i));
        pRecentItems[index] = AdvPopupRecent->addAction(QString());
        pRecentItems[index]->setObjectName(QStringLiteral("pRecent%1").arg(i));
        for (QAction* item : {mRecentItems[index], pRecentItems[index]}) {
            item->setVisible(false);
            // The function is captured by copy, so the caller's own may go away. With the owner as
            // context, the connection ends when the owner is destroyed.
            QObject::connect(item, &QAction::triggered, &owner, [choose, item] { choose(item); });
        }
    }
}

void RecentCatalogMenus::Show(bool shown) {
    mRecent->menuAction()->setVisible(shown);
    // Only a list to drop down gives the Open button its arrow; without one a
    // press anywhere on it opens a catalog. The mode goes first: a change of
    // menu makes the button measure itself again.
    if (openButton_) {
        openButton_->setPopupMode(shown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        openButton_->setMenu(shown ? AdvPopupRecent : nullptr);
    }
}

void RecentCatalogMenus::Load() {
    try {
        RecentCatalogs = ReadRecentCatalogs(*RegIni);
        Show(!RecentCatalogs.empty());
        if (!RecentCatalogs.empty())
            Update(CatalogFileName.empty() ? std::string(RecentMenusOnly) : CatalogFileName);
    } catch (const std::exception&) {
        // The menus stay as far as they were built.
    }
}

void RecentCatalogMenus::Update(const std::string& path) {
    if (path != RecentMenusOnly)
        AddRecentCatalog(RecentCatalogs, path);
    // Keeps the index inside the two arrays. Items beyond the list are not touched, so they stay
    // hidden if no entry has reached them before.
    const size_t shown = std::min(RecentCatalogs.size(), static_cast<size_t>(RecentMenuItemCount));
    for (size_t i = 0; i < shown; ++i) {
        const std::string& entry = RecentCatalogs[i];
        const RecentItemLook look = DescribeRecentItem(entry, i, path, FileExists(entry));
        for (QAction* item : {mRecentItems[i], pRecentItems[i]}) {
            // Changes a copy of the item's own font, so only the weight differs and an entry that
            // is no longer bold goes back to normal.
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

void RecentCatalogMenus::Store(const std::string& openDialogFileName) const {
    StoreRecentCatalogs(*RegIni, RecentCatalogs, CatalogFileName, openDialogFileName, FileExists);
}

}  // namespace sv
