// The trim-spaces window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

namespace {

// Rows find their controls by object name, so renaming one in the constructor means renaming it
// here too.
const LanguageRow rows[] = {
    WindowCaption(texts::DelSpaces_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::DelSpaces_lblCaptionExt),
    Caption("gbOptions", texts::DelSpaces_gbOptions),
    Caption("rbDelStart", texts::DelSpaces_rbDelStart),
    Caption("rbDelEnd", texts::DelSpaces_rbDelEnd),
    Caption("rbDelBoth", texts::DelSpaces_rbDelBoth),
    Caption("chbDelBetween", texts::DelSpaces_chbDelBetween),
    Caption("btnDelete", texts::DelSpaces_btnDelete),
    Caption("btnClose", texts::DelSpaces_btnClose),
};

}  // namespace

// Changes captions only; the checked options stay as they are.
void TfrmDelSpaces::applyTexts() {
    ApplyLanguageRows(this, rows);
}

// Called first in the constructor, before the controls exist; the step captures `this` and looks
// at the window when it runs.
void TfrmDelSpaces::registerTexts() {
    RegisterLanguageStep(this, 170, [this] { applyTexts(); });
}

}  // namespace sv
