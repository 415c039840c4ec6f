// The about box's step of the language pass.
#include "catalog/gui/About.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

const LanguageRow captionRow[] = {WindowCaption(texts::About_Caption)};

// The quoted names must match the object names given in the TfrmAbout constructor. The version,
// release date, site and mail labels have no row, so Version() reads the same in every language.
const LanguageRow fieldRows[] = {
    Caption("lblProductNamef", texts::About_lblProductNamef),
    Caption("lblVersionf", texts::About_lblVersionf),
    Caption("lblReleaseCapt", texts::About_lblReleaseCapt),
    Caption("lblHomepagef", texts::About_lblHomepagef),
    Caption("lblMailTof", texts::About_lblMailTof),
    Caption("btnOK", texts::ButtonOk),
    Hint("advimgLogo", texts::About_advimgLogoHint),
};

}  // namespace

// The band's caption is set apart from the rows because it needs the centring markup around the
// translated text.
void TfrmAbout::applyTexts() {
    ApplyLanguageRows(this, captionRow);
    SetCenteredPanelCaption(AdvPanelTop, Translated(texts::About_AdvPanelTop));
    ApplyLanguageRows(this, fieldRows);
}

void TfrmAbout::registerTexts() {
    RegisterLanguageStep(this, 190, [this] { applyTexts(); });
}

}  // namespace sv
