// The autoreplace list's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "texttools/gui/AutoreplaceList.h"

namespace sv {

namespace {

// The two column headings are grid cells, not widgets, so they have no row here and are set in
// applyTexts.
const LanguageRow rows[] = {
    WindowCaption(texts::SymbReplace_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::SymbReplace_lblCaptionExt),
    Caption("btnAdd", texts::SymbReplace_btnAdd),
    Caption("btnDel", texts::SymbReplace_btnDel),
    Caption("btnOK", texts::SymbReplace_btnOK),
    Caption("cbCase", texts::SymbReplace_cbCase),
};

}  // namespace

void TfrmSymbReplace::applyTexts() {
    ApplyLanguageRows(this, rows);
    // Row 0 is the heading row, so these writes replace the English texts set in the constructor
    // and leave the pairs alone.
    sg.setCell(0, 0, Text(texts::SymbReplace_FindTextHeader));
    sg.setCell(1, 0, Text(texts::SymbReplace_ReplaceTextHeader));
}

void TfrmSymbReplace::registerTexts() {
    RegisterLanguageStep(this, 140, [this] { applyTexts(); });
}

}  // namespace sv
