// The playlist-import window's step of the language pass.
#include "exchange/gui/ImportPlaylist.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// Each row finds its widget by object name, so these names must match those set when the window is
// built: BuildPathWindow gives out "btnPath", "gbOptions" and "btnClose", among others. A widget
// renamed on one side only would no longer be found by its row.
const LanguageRow rows[] = {
    WindowCaption(texts::ImportPlaylist_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::ImportPlaylist_lblCaptionExt),
    Caption("lblPathCaption", texts::ImportPlaylist_lblPathCaption),
    Hint("btnPath", texts::BrowseHint),
    Caption("gbOptions", texts::ImportPlaylist_gbOptions),
    Caption("rbtnScanTags", texts::ImportPlaylist_rbtnScanTags),
    Caption("rbtnSkip", texts::ImportPlaylist_rbtnSkip),
    Caption("btnImport", texts::ImportPlaylist_btnImport),
    Caption("btnClose", texts::ImportPlaylist_btnClose),
    Caption("chbImportExisting", texts::ImportPlaylist_chbImportExisting),
};

}  // namespace

void TfrmImportPlaylist::applyTexts() {
    ApplyLanguageRows(this, rows);
}

void TfrmImportPlaylist::registerTexts() {
    // The step captures the window itself, so it must not run after the window is gone.
    RegisterLanguageStep(this, 50, [this] { applyTexts(); });
}

}  // namespace sv
