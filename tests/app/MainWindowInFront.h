#pragma once
// The main window in front as a person finds it before the first key or
// click: active, its steps after showing done, the catalog grid in focus (a
// key or click before then would meet the focus moving under it).
#include <QTimer>

#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "platform/gui/GridView.h"

namespace sv::test {

inline bool MainWindowInFront() {
    const auto* afterShow = Child<QTimer>(frmMain, "TimerAfterShowProcess");
    const platform::GridView* grid = &frmMain->CatalogGridView();
    return ActivateWindow(frmMain) && WaitFor([afterShow] { return !afterShow->isActive(); }) &&
           WaitFor([grid] { return grid->hasFocus(); });
}

}  // namespace sv::test
