#include "platform/gui/PlayerPanelHost.h"

#include <QBoxLayout>
#include <QWidget>

#include "platform/gui/MainWindowServices.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {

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
}

void PlayerPanelHost::GiveBack() {
    if (!hosting_ || !HasMainWindowServices())
        return;
    hosting_ = false;
    MainWindow().TakeBackPlayerPanel();
}

}  // namespace sv
