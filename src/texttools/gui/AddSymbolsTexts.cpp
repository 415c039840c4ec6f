// The add-symbols window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "texttools/gui/AddSymbols.h"

namespace sv {

namespace {

// Caption rows tie a widget's object name to its text key, so the names must match those given in
// the constructor, such as gbOptions; a renamed widget needs its row changed as well.
const LanguageRow rows[] = {
    WindowCaption(texts::SymbAdd_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::SymbAdd_lblCaptionExt),
    Caption("lblAddSymb", texts::SymbAdd_lblAddSymb),
    Caption("gbOptions", texts::SymbAdd_gbOptions),
    Caption("rbAddToStart", texts::SymbAdd_rbAddToStart),
    Caption("rbAddToEnd", texts::SymbAdd_rbAddToEnd),
    Caption("rbAddToPos", texts::SymbAdd_rbAddToPos),
    Caption("btnAdd", texts::SymbAdd_btnAdd),
    Caption("btnClose", texts::SymbAdd_btnClose),
};

}  // namespace

void TfrmSymbAdd::applyTexts() {
    ApplyLanguageRows(this, rows);
}

// The step keeps a bare pointer to the window, so it must not run after the window is gone.
void TfrmSymbAdd::registerTexts() {
    RegisterLanguageStep(this, 150, [this] { applyTexts(); });
}

}  // namespace sv
