// The jump-to-time window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/TextRows.h"
#include "player/gui/Jumptotime.h"

namespace sv {

namespace {

const TextRow rows[] = {
    WindowCaption(texts::JumpToTime_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::JumpToTime_lblCaptionExt),
    Caption("gbOptions", texts::JumpToTime_gbOptions),
    Caption("lblMinSecCapt", texts::JumpToTime_lblMinSecCapt),
    Caption("lblTrackLenCapt", texts::JumpToTime_lblTrackLenCapt),
    Caption("btnCancel", texts::JumpToTime_btnCancel),
};

}  // namespace

void TfrmJumpToTime::applyTexts() {
    // The track length's column follows its caption's new width through the
    // window's grid, however long the caption now is.
    ApplyTextRows(this, rows);
}

}  // namespace sv
