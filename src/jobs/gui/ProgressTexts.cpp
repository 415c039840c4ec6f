// The progress dialog's step of the language pass.
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "lang/gui/TextRows.h"

namespace sv {

namespace {

const TextRow rows[] = {
    WindowCaption(texts::Progress_Caption),
    Caption("btnCancel", texts::Progress_btnCancel),
};

}  // namespace

void TfrmProgress::applyTexts() {
    ApplyTextRows(this, rows);
}

}  // namespace sv
