// The delete-symbols window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "texttools/gui/DeleteSymbols.h"

namespace sv {

namespace {

// The strings are the object names set in the constructor, such as lblDelSymb. The field edSymbols
// holds a number, not a caption, and so has no row.
const LanguageRow rows[] = {
    WindowCaption(texts::SymbDel_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::SymbDel_lblCaptionExt),
    Caption("lblDelSymb", texts::SymbDel_lblDelSymb),
    Caption("gbOptions", texts::SymbDel_gbOptions),
    Caption("rbDelStart", texts::SymbDel_rbDelStart),
    Caption("rbDelEnd", texts::SymbDel_rbDelEnd),
    Caption("rbDelPos", texts::SymbDel_rbDelPos),
    Caption("btnDelete", texts::SymbDel_btnDelete),
    Caption("btnClose", texts::SymbDel_btnClose),
};

}  // namespace

void TfrmSymbDel::applyTexts() {
    ApplyLanguageRows(this, rows);
}

// The constructor calls this before it creates any widget; the texts themselves are written by the
// step.
void TfrmSymbDel::registerTexts() {
    RegisterLanguageStep(this, 160, [this] { applyTexts(); });
}

}  // namespace sv
