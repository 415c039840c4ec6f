// The hint window's step of the language pass.
#include <QLabel>

#include "cddb/gui/Cddbhint.h"
#include "lang/Lang.h"
#include "lang/TextKeys.h"
#include "lang/gui/TextRows.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

const TextRow captionRow[] = {WindowCaption(texts::CDDB_HintCaption)};
const TextRow checkBoxRow[] = {Caption("cbDontShow", texts::CDDB_cbDontShow)};

}  // namespace

void TfrmCDDBHint::applyTexts() {
    ApplyTextRows(this, captionRow);
    // A language without the hint, or with an empty one, shows the built-in
    // English hint, never the hint of the language applied before.
    const std::string hint = LangText(texts::CddbHint.section, texts::CddbHint.key, "");
    SetComponentText(lblHint, TextProperty::Caption,
                     platform::toQString(hint.empty() ? std::string(texts::CddbHint.english) : hint));
    ApplyTextRows(this, checkBoxRow);
}

}  // namespace sv
