#pragma once
// The main window's player panel inside a tool window while the option
// "Always show internal player" is on: taken in when the window is shown,
// given back to the main window when it closes, a screen reader told of its
// new window each time. The panel keeps its own height.

class QBoxLayout;
class QWidget;

namespace sv {

class PlayerPanelHost {
  public:
    // Puts the panel into `layout` just before `before` when the option is on.
    void Take(QBoxLayout* layout, QWidget* before);
    // Gives a panel this host took back to the main window.
    void GiveBack();

  private:
    bool hosting_ = false;
};

}  // namespace sv
