#pragma once
// The built-in player inside the main window: the player, its panel along the
// bottom, the playlist pane at the right edge and the splitter that sizes it.
#include <string>
#include <vector>

class QSplitter;
class QWidget;

namespace sv {

class MainWindowServices;
class SettingsBindings;
class TPlayer;
class TPlayerPanel;
class TPlaylistPane;

class PlayerPart {
  public:
    // Makes the player, owned by the window, and its panel and pane.
    explicit PlayerPart(MainWindowServices& window);
    // The panel shows the pane's state, so it goes before the pane.
    ~PlayerPart();
    PlayerPart(const PlayerPart&) = delete;
    PlayerPart& operator=(const PlayerPart&) = delete;

    TPlayer& Playback() const { return *Player; }
    TPlayerPanel* Panel() const { return paPlayer; }
    TPlaylistPane* Pane() const { return paFitPlayer; }

    // The catalog area left of the playlist pane, the panel under both: the whole.
    QWidget* Frame(QWidget* catalogArea);
    // The playlist pane's width is the user's while the pane is hidden too.
    void SetPlaylistPaneWidth(int width);
    // The player's menu items and tool buttons act on it.
    void ConnectCommands();
    // The player's rows of the settings table.
    void BindSettings(SettingsBindings& bindings);
    // The kept playlist's current item, renumbered and scrolled to, after the start.
    void ShowKeptCurrentItem();
    // A playlist file into the pane, which is shown.
    void OpenPlaylist(const std::string& path);
    // The window's mJumptotimeClick: the jump window on the position shown.
    void JumpToTime();
    // These catalog view rows appended to the playlist.
    void AddCatalogRows(const std::vector<int>& rows);
    // With the playlist focused, every item of it selected; true then.
    bool SelectAllInFocusedPlaylist();
    // The panel back at the bottom of `home` after a tool window held it.
    void TakeBackPanel(QWidget* home);

  private:
    MainWindowServices& window_;
    TPlayer* Player = nullptr;
    TPlayerPanel* paPlayer = nullptr;
    TPlaylistPane* paFitPlayer = nullptr;
    QSplitter* SplitterPlayer = nullptr;
    int playlistPaneWidth_ = 0;
};

}  // namespace sv
