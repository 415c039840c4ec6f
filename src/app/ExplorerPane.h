#pragma once
// The catalog explorer page of the main window: a folder browser over the
// catalog's rows, with its history, the address box, the view styles, the
// status text and dragging files out.
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/Explorer.h"

class QComboBox;
class QEvent;
class QListWidget;
class QMenu;
class QObject;
class QTabWidget;
class QTimer;
class QToolBar;
class QWidget;

namespace sv {

class MainWindowServices;

class ExplorerPane {
  public:
    // What the pane's commands hand to the window, which owns the catalog rows.
    struct RowCommands {
        std::function<void()> showInCatalog;
        std::function<void()> removeSelected;
    };

    // Builds the page; `pager` holds it as its second page.
    ExplorerPane(MainWindowServices& window, QTabWidget* pager, RowCommands commands);
    ~ExplorerPane();

    QWidget* Widget() const { return page_; }
    QListWidget* List() const { return lvExplorer; }
    QMenu* Popup() const { return AdvPopupExplorer; }

    // The folder `address` listed, `select` chosen in it; the root view for none.
    void Fill(const std::string& address, const std::string& select);
    // Rebuilt from the rows, climbing out of a folder the catalog no longer holds.
    void Refresh();
    void UpdateUpButton();
    // The window's aopExplorerShow: the root view when no address shows.
    void ShowRoot();
    // The history forgotten and the address cleared for a new catalog.
    void Reset();

    // The window's lvExplorerDblClick, atbExpBackClick, atbExpForwClick and atbExpUpClick.
    void Open();
    void Back();
    void Forward();
    void Up();
    // The window's cbAddressExit and cbAddressKeyPress.
    void AddressLeft();
    void AddressConfirmed();
    // The window's pExpViewMarksClick, pExpViewListClick, atbExpViewClick and atbExpRefreshClick.
    void ShowMarks();
    void ShowList();
    void ToggleView();
    void Relayout();
    // The window's TimerExplorerSelTimer: the Delete button and status panel 1 follow the selection.
    void SelectionSettled();
    // The status text waits for the selection to settle.
    void SelectionChanged();
    // The window's AdvPopupExplorerPopup.
    void PopupAt(const QPoint& globalPos);

    bool AddressEmpty() const;
    std::string Address() const;
    QString StatusText() const;
    std::vector<ExplorerItem> SelectedItems() const;
    // The selected items taken off the list.
    void DropSelectedItems();

  private:
    void AddButtons(QToolBar* bar);
    void ShowItems(const std::vector<ExplorerItem>& items);
    void SelectItem(const std::string& caption);
    bool Event(QObject* watched, QEvent* event);
    void StartDrag();

    MainWindowServices& window_;
    QTabWidget* pager_;
    RowCommands commands_;
    // Watches the page's widgets and is the context of their connections, so
    // neither outlives the pane.
    std::unique_ptr<QObject> events_;
    QWidget* page_ = nullptr;
    QListWidget* lvExplorer = nullptr;
    QComboBox* cbAddress = nullptr;
    QMenu* AdvPopupExplorer = nullptr;
    QMenu* AdvPopupExpView = nullptr;
    QTimer* TimerExplorerSel = nullptr;
    // How many history entries lead to the folder on show; 0 is the root.
    int ExplorerHistoryPos = 0;
    // The address the program showed last in the box.
    QString addressHint_;
    bool dragArmed_ = false;
    QPoint dragStart_;
};

}  // namespace sv
