// The jump-to-time window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "player/gui/JumpToTime.h"

namespace sv {

namespace {

const LanguageRow rows[] = {
    WindowCaption(texts::JumpToTime_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::JumpToTime_lblCaptionExt),
    Caption("gbOptions", texts::JumpToTime_gbOptions),
    Caption("lblMinSecCapt", texts::JumpToTime_lblMinSecCapt),
    Caption("lblTrackLenCapt", texts::JumpToTime_lblTrackLenCapt),
    Caption("btnCancel", texts::JumpToTime_btnCancel),
    Caption("btnOK", texts::ButtonOk),
};

}  // namespace

void TfrmJumpToTime::applyTexts() {
    // The track length's column follows its caption's new width through the
    // window's grid, however long the caption now is.
    ApplyLanguageRows(this, rows);
}

void TfrmJumpToTime::registerTexts() {
    RegisterLanguageStep(this, 130, [this] { applyTexts(); });
}

}  // namespace sv
