// The colour-highlighting window's step of the language pass.
#include "catalog/gui/Filter.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

const LanguageRow rows[] = {
    WindowCaption(texts::Filter_Caption),          Headline(),
    Caption("cbColor", texts::Filter_cbColor),     Caption("lblCaptionExt", texts::Filter_lblCaptionExt),
    Caption("gbOptions", texts::Filter_gbOptions), Caption("btnClose", texts::Filter_btnClose),
};

}  // namespace

void TfrmFilter::applyTexts() {
    ApplyLanguageRows(this, rows);
}

void TfrmFilter::registerTexts() {
    RegisterLanguageStep(this, 110, [this] { applyTexts(); });
}

}  // namespace sv
