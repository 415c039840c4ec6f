// The track-numbering window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "texttools/gui/TrackNumberingWindow.h"

namespace sv {

namespace {

// The quoted names must match the object names set when the window is built. The cbOthRun row
// matters although the box is hidden: its caption takes part in choosing the target.
const LanguageRow rows[] = {
    WindowCaption(texts::TrackNum_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::TrackNum_lblCaptionExt),
    Caption("lblBeginNum", texts::TrackNum_lblBeginNum),
    Caption("lblStep", texts::TrackNum_lblStep),
    Caption("cbZeroAdd", texts::TrackNum_cbZeroAdd),
    Caption("cbOthRun", texts::TrackNum_cbOthRun),
    Caption("btnOK", texts::TrackNum_btnOK),
    Caption("btnClose", texts::TrackNum_btnClose),
    Caption("gbOptions", texts::TrackNum_gbOptions),
};

}  // namespace

void TfrmTagTrackNum::applyTexts() {
    ApplyLanguageRows(this, rows);
}

// The lambda holds a plain `this`, so the step must not run after the window is gone.
void TfrmTagTrackNum::registerTexts() {
    RegisterLanguageStep(this, 180, [this] { applyTexts(); });
}

}  // namespace sv
