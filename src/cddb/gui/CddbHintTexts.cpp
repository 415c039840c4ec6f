// The hint window's step of the language pass.
#include <QLabel>

#include "cddb/gui/CddbHint.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

const LanguageRow captionRow[] = {WindowCaption(texts::CDDB_HintCaption)};
const LanguageRow checkBoxRow[] = {Caption("cbDontShow", texts::CDDB_cbDontShow),
                                   Caption("btnOK", texts::ButtonOk)};

}  // namespace

void TfrmCDDBHint::applyTexts() {
    ApplyLanguageRows(this, captionRow);
    // A language without the hint, or with an empty one, shows the built-in
    // English hint, never the hint of the language applied before.
    const std::string hint = TextOr(texts::CddbHint, "");
    SetComponentText(lblHint, TextProperty::Caption,
                     platform::toQString(hint.empty() ? std::string(texts::CddbHint.english) : hint));
    ApplyLanguageRows(this, checkBoxRow);
}

void TfrmCDDBHint::registerTexts() {
    RegisterLanguageStep(this, 40, [this] { applyTexts(); });
}

}  // namespace sv
