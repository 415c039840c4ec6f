#pragma once
// The playlist pane of the main window: the playlist grid with its tool bar,
// its status line and its pop-up menu. Items come in from file dialogs, the
// catalog, and drops of files, folders or catalog rows; rows are reordered by
// dragging them within the grid.
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QToolBar;

namespace sv {

namespace platform {
class GridView;
}
class TPlayer;

class TPlaylistPane : public QWidget {
    Q_OBJECT

  public:
    TPlaylistPane(TPlayer& player, QWidget* parent = nullptr);

    platform::GridView* sgPlaylist = nullptr;
    QToolBar* AdvToolBarPlaylist = nullptr;
    QLabel* AdvStatusBarPlaylist = nullptr;
    QMenu* AdvPopupMenuPlaylist = nullptr;

    // A pane action (tool button or pop-up item) by its component name.
    QAction* Item(const char* name) const;

    void btnNewClick();
    void btnOpenClick();
    void btnSaveClick();
    void btnAddFilesClick();
    void btnAddFolderClick();
    void pRemoveItemClick();
    void pPlayItemClick();
    // The properties of the top selected item's file.
    void pElPropClick();
    void pSearchFooterClick(bool shown);
    void sgPlaylistSelectionChanged();
    void ScrollPlaylistTo(int item);
    void paFitPlayerResize();

    // Files by full path; a missing one is reported and left out.
    void AddFilesToPlaylist(const std::vector<std::string>& files);
    // The catalog's selected rows (every one, or only playable files).
    void AddCatalogSelection(bool playableOnly);
    // Dropped paths: playable files first, then the playable files of the
    // dropped folders and their sub-folders.
    void AddDroppedPaths(const std::vector<std::string>& paths);
    // "Add to playlist" and "Play File" of the catalog.
    void mIntQueueFileClick();
    void mIntPlayFileClick();
    // Opens a playlist file into the pane under the progress dialog; errors are
    // shown. False, the playlist as it was, when the file could not be read or
    // Stop ended the reading.
    bool OpenPlaylist(const std::string& path);

    // Drops on the player's panels come here too.
    static bool AcceptsDrop(const QDropEvent& event);
    void HandlePlayerDrop(QDropEvent& event);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* AddAction(const char* name, const QString& caption, const QString& hint,
                       const QKeySequence& key);
    void BuildToolBarAndMenu();
    // The Winamp and Media Player sub-menus: the selected items go to them.
    void AddOutsidePlayerMenus();
    std::vector<std::string> SelectedFiles() const;
    void ShowOptions();
    void FileNotFound(const std::string& path);
    bool StartRowDrag(int row);

    TPlayer& player_;
    std::string openDialogPath_;
    std::string saveDialogPath_;
    QPoint dragStart_;
    int pressedRow_ = -1;
};

inline TPlaylistPane* PlaylistPane = nullptr;

}  // namespace sv
