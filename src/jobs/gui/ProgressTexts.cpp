// The progress dialog's step of the language pass.
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

const LanguageRow rows[] = {
    WindowCaption(texts::Progress_Caption),
    Caption("btnCancel", texts::Progress_btnCancel),
};

}  // namespace

void TfrmProgress::applyTexts() {
    ApplyLanguageRows(this, rows);
}

void TfrmProgress::registerTexts() {
    RegisterLanguageStep(this, 100, [this] { applyTexts(); });
}

}  // namespace sv
