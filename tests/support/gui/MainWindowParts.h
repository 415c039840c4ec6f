#pragma once
// What a test looks at in the main window, found as a person finds it: a
// status bar panel by its place, the built-in player by its panel.
#include <QLabel>
#include <QString>

#include "app/Main.h"
#include "player/gui/PlayerPanel.h"

namespace sv::test {

inline QString StatusPanelText(int panel) {
    return frmMain->findChild<QLabel*>(QStringLiteral("AdvStatusBarPanel%1").arg(panel))->text();
}

inline TPlayerPanel& BuiltInPlayerPanel() {
    return *frmMain->findChild<TPlayerPanel*>();
}

}  // namespace sv::test
