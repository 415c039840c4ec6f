// The copy-or-move window's step of the language pass.
#include "exchange/gui/CopyMove.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// Binds text keys to the window's controls by object name, so a name here must match the one the
// constructor gives. registerTexts registers a step that calls applyTexts, which writes these rows
// over the English captions the constructor set.
const LanguageRow rows[] = {
    WindowCaption(texts::CopyMove_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::CopyMove_lblCaptionExt),
    Caption("lblCSource", texts::CopyMove_lblCSource),
    Caption("lblCDest", texts::CopyMove_lblCDest),
    Hint("btnBrowse", texts::BrowseHint),
    Caption("btnCopy", texts::CopyMove_btnCopy),
    Caption("btnMove", texts::CopyMove_btnMove),
    Caption("btnCancel", texts::CopyMove_btnCancel),
    Caption("cbFolderHierarchy", texts::CopyMove_cbFolderHierarchy),
};

}  // namespace

void TfrmCopyMove::applyTexts() {
    ApplyLanguageRows(this, rows);
}

void TfrmCopyMove::registerTexts() {
    RegisterLanguageStep(this, 120, [this] { applyTexts(); });
}

}  // namespace sv
