// The update-catalog window's step of the language pass.
#include "jobs/gui/CatalogUpdateWindow.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// A row finds its control by name alone: these strings must match the names the constructor gives
// through Named, and a renamed control needs its row changed too.
const LanguageRow rows[] = {
    WindowCaption(texts::Refresh_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::Refresh_lblCaptionExt),
    Caption("lblFolder", texts::Refresh_lblFolder),
    Caption("chbUpdate", texts::Refresh_chbUpdate),
    Caption("chbRemove", texts::Refresh_chbRemove),
    Caption("chbScan", texts::Refresh_chbScan),
    Caption("chbAddEnd", texts::Refresh_chbAddEnd),
    Caption("gbOptions", texts::Refresh_gbOptions),
    Caption("btnStart", texts::Refresh_btnStart),
    Caption("btnClose", texts::Refresh_btnClose),
    Caption("btnStop", texts::Refresh_btnStop),
};

}  // namespace

void TfrmRefresh::applyTexts() {
    ApplyLanguageRows(this, rows);
}

// The step keeps the bare window pointer and writes the texts again through applyTexts when it
// runs.
void TfrmRefresh::registerTexts() {
    RegisterLanguageStep(this, 20, [this] { applyTexts(); });
}

}  // namespace sv
