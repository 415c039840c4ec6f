#pragma once
// The tag editor's lyrics memo: its caption with the lyrics' length, whether
// its file commands are offered, and where a change of its text comes from.
// The widgets are the window's.
#include <string>

class QAction;
class QLabel;
class QToolButton;

namespace sv {

class TagEditorLyrics {
  public:
    struct Controls {
        QLabel* caption;
        QAction* openCommand;
        QAction* saveCommand;
        QToolButton* openButton;
        QToolButton* saveButton;
    };
    // The controls exist once the window's panels and menus are built.
    void Attach(const Controls& controls) { controls_ = controls; }

    // The caption with the length of `text`, or the bare caption for none.
    void ShowLength(const std::string& text);
    void ShowBareCaption();

    // Whether the lyrics file commands are offered after the last fill.
    bool CommandsAvailable() const { return commandsAvailable_; }
    void SetCommandsAvailable(bool on) { commandsAvailable_ = on; }
    // A command that cannot run is greyed in the menu and its speed button hidden.
    void ShowCommands();

    // The fields are filled from the rows: the memo's change shows the length.
    void StartFill() { origin_ = Origin::Fill; }
    void EndFill() { origin_ = Origin::User; }
    // An in-cell edit is mirrored into the memo.
    void NoteCellMirror() { origin_ = Origin::CellMirror; }
    // Whether a change of the memo's text is to be taken while the program
    // writes the fields (`suppressed`); a change taken ends a fill's origin.
    bool TakeChange(bool suppressed);

  private:
    enum class Origin { User, Fill, CellMirror };

    Controls controls_{};
    Origin origin_ = Origin::User;
    // As the window is built: every command offered until the first fill.
    bool commandsAvailable_ = true;
};

}  // namespace sv
