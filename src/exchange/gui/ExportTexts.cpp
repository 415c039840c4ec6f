// The export window's step of the language pass.
#include "exchange/gui/Export.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// The widgets are named by string, so the compiler does not notice when one is renamed in the
// window and not here.
const LanguageRow rows[] = {
    WindowCaption(texts::Export_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::Export_lblCaptionExt),
    Caption("lblPathCaption", texts::Export_lblPathCaption),
    Hint("btnPath", texts::BrowseHint),
    Caption("gbOptions", texts::Export_gbOptions),
    Caption("rbtnExportAll", texts::Export_rbtnExportAll),
    Caption("rbtnExportSel", texts::Export_rbtnExportSel),
    Caption("btnExport", texts::Export_btnExport),
    Caption("btnClose", texts::Export_btnClose),
};

}  // namespace

void TfrmExport::applyTexts() {
    ApplyLanguageRows(this, rows);
}

void TfrmExport::registerTexts() {
    // The step holds this window's pointer, so it may run only while the window exists.
    RegisterLanguageStep(this, 60, [this] { applyTexts(); });
}

}  // namespace sv
