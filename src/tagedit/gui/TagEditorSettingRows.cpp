/*
 * Connects the tag editor window to the stored settings and to the options shared with other
 * windows. Reading goes through the window itself and then passes its kind colours on to the
 * shared options; writing goes straight to the window. Later changes of those options come back
 * through subscriptions, so the window keeps no link to the place where they are edited.
 */
#include "tagedit/gui/TagEditorSettingRows.h"

#include <QAction>
#include <QSplitter>

#include "settings/OptionRecords.h"
#include "settings/TagKindSettings.h"
#include "settings/gui/OptionFollow.h"
#include "settings/gui/PaneSizes.h"
#include "settings/gui/SettingsRegistry.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {
namespace {

// A height of zero or less means there is no layout to apply, and the width is then ignored too. A
// splitter that is not found by its object name is skipped.
void layOutFirstRunPanes(TfrmTagEdit& window, const FirstRunLayout& layout) {
    if (layout.tagEditPanelHeight <= 0)
        return;
    if (auto* grids = window.findChild<QSplitter*>(QStringLiteral("SplitterGrids")))
        SetFirstPaneSize(*grids, layout.tagEditPanelHeight);
    if (auto* tags = window.findChild<QSplitter*>(QStringLiteral("SplitterID3v2TxtPic")))
        SetFirstPaneSize(*tags, layout.tagEditID3v2Width);
}

}  // namespace

void RegisterTagEditorSettings(TfrmTagEdit& window) {
    RegisterSettingRows(&window, Setting::TagEditSaveID3v1, [&window](SettingsBindings& bindings) {
        bindings.add({"frmTagEdit",
                      StartupStep::WindowOptions,
                      7,
                      [&window](const SettingsStore& store) {
                          window.ReadSettings(store);
                          // The colours the editor read are the ones the options window changes.
                          for (const TagKindRow& kind : TagKindRows()) {
                              const Setting setting = ColorSettingOf(kind);
                              // Setting the shared option also notifies its subscribers, among
                              // them the one registered below.
                              IntegerOption(setting).set(readSettingInteger(store, setting));
                          }
                      },
                      [&window](SettingsStore& store) { window.WriteSettings(store); },
                      {}});
    });
    RegisterWindowPosition(
        {&window, "TagEdit", FirstRunWindow::TagEdit,
         [&window](const FirstRunLayout& layout) { layOutFirstRunPanes(window, layout); }});
    RegisterGrid(window, "sg", 1);
    RegisterGrid(window, "sgid3v1", 2);

    FollowOption(window.mColorHighlight, BoolOption(Setting::TagEditColorHightlighting));
    // A new colour reaches the rows when they are next coloured.
    for (const TagKindRow& kind : TagKindRows()) {
        // The index is taken here and captured by value, so the callback holds no reference to the
        // loop's row.
        const size_t index = TagKindIndex(kind);
        Subscribe<int32_t>(&window, IntegerOption(ColorSettingOf(kind)), [&window, index](int32_t colour) {
            window.SetKindColor(index, static_cast<platform::GridColor>(colour));
        });
    }
}

}  // namespace sv
