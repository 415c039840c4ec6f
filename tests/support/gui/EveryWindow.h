#pragma once
// Every window of the program, opened one after another as a person reaches
// it: the main window with its panes, each window a main-menu command opens,
// the windows those open, the print options and the toolkit's file chooser.
#include <QWidget>

#include <functional>
#include <string>

#include "platform/gui/Dialogs.h"

namespace sv::test {

// Hands each window to `visit` while it is shown and exposed, then hides it
// again (the main window stays). Add Items is given `folder` when it asks for
// its files as it opens.
void VisitEveryWindow(platform::ScriptedDialogs& script, const std::string& folder,
                      const std::function<void(QWidget*)>& visit);

// Calls `visit` once with the window as it is and once more for each other page
// of each page stack in it, that page in front; the pages shown before are put back.
void VisitEveryPage(QWidget* window, const std::function<void()>& visit);

}  // namespace sv::test
