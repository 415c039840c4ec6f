// The options window's own rows of the settings table.
#include "settings/gui/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "settings/gui/OptionsPages.h"

namespace sv {

// Ties the window's general controls to their settings, then hands over to BindGridPages and
// BindServicesSwatches for the rows of the other pages. Each row names a startup step and a number
// within it: 1 for the two style lists, 2 for applying them, 3 for the rest.
void TfrmOptions::BindOwnSettings(SettingsBindings& bindings) {
    using S = StartupStep;
    // The styles first: the grid colours read later overwrite what the grid style set.
    bindings.bindIndex(S::OptionsBasics, 1, Setting::GeneralProgramStyle, cbMenuStyle);
    bindings.bindIndex(S::OptionsBasics, 1, Setting::GeneralGridStyle, cbGridStyle);
    // Holds no setting: the callback ignores the store and runs both style handlers, which read
    // the lists' current indexes, so both lists must be filled in first. cbGridStyleChange also
    // reads cbMenuStyle for the playlist's selection colours.
    bindings.add({"frmOptions.cbMenuStyle",
                  S::OptionsBasics,
                  2,
                  [this](const SettingsStore&) {
                      cbMenuStyleChange();
                      cbGridStyleChange();
                  },
                  {},
                  {}});
    bindings.bindIndex(S::OptionsBasics, 3, Setting::GeneralOnStartup, cbAtTheStart);
    bindings.bindCheck(S::OptionsBasics, 3, Setting::GeneralSaveRecent, cbSaveRecent);
    bindings.bindCheck(S::OptionsBasics, 3, Setting::GeneralAssociate, cbAssociateFiles);
    bindings.bindCheck(S::OptionsBasics, 3, Setting::GeneralRemoveSpaces, cbRemoveSpaces);
    bindings.bindCheck(S::OptionsBasics, 3, Setting::GeneralShowSysTray, cbSysTray);
    bindings.bindCheck(S::OptionsBasics, 3, Setting::GeneralShowTaskBar, cbTaskbar);
    bindings.bindCheck(S::OptionsBasics, 3, Setting::GeneralCheckUpdates, cbAutoCheckUpdates);
    bindings.bindText(S::OptionsBasics, 3, Setting::GeneralWinAmp, edWinAmp);
    bindings.bindText(S::OptionsBasics, 3, Setting::GeneralWMP, edWMP);
    bindings.bindText(S::OptionsBasics, 3, Setting::GeneralAIMP, edAIMP);
    BindGridPages(*this, bindings);
    BindServicesSwatches(*this, bindings);
}

}  // namespace sv
