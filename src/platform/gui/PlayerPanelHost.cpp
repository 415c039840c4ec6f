#include "platform/gui/PlayerPanelHost.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QWidget>

#include "platform/gui/MainWindowServices.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// A screen reader keeps where each control is: the window the panel moved
// into tells it of its new child. (Qt tells of a widget's new parent in a way
// its bridge to the desktop's screen readers passes on to none.)
void TellNewParent(QWidget* panel) {
    QAccessibleEvent moved(panel, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&moved);
}

}  // namespace

void PlayerPanelHost::Take(QBoxLayout* layout, QWidget* before) {
    GiveBack();
    if (!RegIni || !HasMainWindowServices() || !readSettingBool(*RegIni, Setting::PlayerAlwaysShow))
        return;
    QWidget* panel = MainWindow().PlayerPanel();
    if (!panel)
        return;
    layout->insertWidget(layout->indexOf(before), panel);
    panel->show();
    hosting_ = true;
    TellNewParent(panel);
}

void PlayerPanelHost::GiveBack() {
    if (!hosting_ || !HasMainWindowServices())
        return;
    hosting_ = false;
    MainWindow().TakeBackPlayerPanel();
    if (QWidget* panel = MainWindow().PlayerPanel())
        TellNewParent(panel);
}

}  // namespace sv
