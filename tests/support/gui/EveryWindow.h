#pragma once
// Every window of the program, opened one at a time as a user reaches it.
#include <functional>
#include <string>

class QWidget;

namespace sv::platform {
class ScriptedDialogs;
}

namespace sv::test {

// Shows each window in turn, calls `visit` with it shown and hides it again:
// the main window with every pane shown, each window that a main-menu command
// opens, every other window the program made, then the windows made when they
// are asked for: the properties of the file of the catalog's current row, the
// print options and the toolkit's file chooser behind a browse button. `home`
// is a folder the add-items window may be given.
void VisitEveryWindow(platform::ScriptedDialogs& script, const std::string& home,
                      const std::function<void(QWidget* window)>& visit);

}  // namespace sv::test
