// The update notice's step of the language pass.
#include "catalog/gui/AutoUpdate.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// A row pairs a control's name with the text key it takes; the headline row carries a name and no
// key.
const LanguageRow rows[] = {
    WindowCaption(texts::AutoUpdate_Caption),
    Headline("lblCaptionMain"),
    Caption("lblVerCurCapt", texts::AutoUpdate_lblVerCurCapt),
    Caption("lblVerNewCapt", texts::AutoUpdate_lblVerNewCapt),
    Caption("lblWhatsNew", texts::AutoUpdate_lblWhatsNew),
    Caption("btnOK", texts::AutoUpdate_btnOK),
    Caption("btnClose", texts::AutoUpdate_btnClose),
};

}  // namespace

void TfrmAutoUpdate::applyTexts() {
    ApplyLanguageRows(this, rows);
}

void TfrmAutoUpdate::registerTexts() {
    // The step holds the bare window pointer, so it must not run once the window is gone.
    RegisterLanguageStep(this, 80, [this] { applyTexts(); });
}

}  // namespace sv
