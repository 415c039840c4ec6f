// The hint window's step of the language pass.
#include <QLabel>

#include "cddb/gui/Cddbhint.h"
#include "lang/Lang.h"
#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"

namespace sv {

void TfrmCDDBHint::applyTexts() {
    // A language without the hint, or with an empty one, shows the built-in
    // English hint, never the hint of the language applied before.
    const std::string hint = LangText(texts::CddbHint.section, texts::CddbHint.key, "");
    lblHint->setText(platform::toQString(hint.empty() ? std::string(texts::CddbHint.english) : hint));
}

}  // namespace sv
