#pragma once
// The recent catalogs: the list behind the File menu's "Open Recent" submenu
// and the same list dropping down from the Open button, the items' looks, and
// the list's place in the settings. Opening an item is the window's.
#include <array>
#include <functional>
#include <string>

#include "catalog/RecentCatalogs.h"

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace sv {

class RecentCatalogMenus {
  public:
    // Fills `submenu` and a list owned by `owner` that drops down from
    // `openButton` with hidden items; a click on either runs `choose` with the item.
    RecentCatalogMenus(QMenu& submenu, QToolButton* openButton, QWidget& owner,
                       const std::function<void(QAction*)>& choose);

    void Show(bool shown);
    // A catalog path moves to the top; RecentMenusOnly redraws the menus only.
    void Update(const std::string& path);
    // The list the settings kept; the menus show when it holds any.
    void Load();
    // The catalog to reopen is the open one, else `openDialogFileName`.
    void Store(const std::string& openDialogFileName) const;

  private:
    QMenu* mRecent;
    QMenu* AdvPopupRecent;
    QToolButton* openButton_;
    std::array<QAction*, RecentMenuItemCount> mRecentItems{};
    std::array<QAction*, RecentMenuItemCount> pRecentItems{};
};

}  // namespace sv
