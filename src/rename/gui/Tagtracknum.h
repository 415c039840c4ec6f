#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the track
// numbering.
#include "platform/gui/Form.h"

namespace sv {

class TfrmTagTrackNum : public TForm {
  public:
    explicit TfrmTagTrackNum(QWidget* owner)
        : TForm(owner, "frmTagTrackNum", QStringLiteral("Track numbering"), {380, 260}) {}
};

inline TfrmTagTrackNum* frmTagTrackNum = nullptr;

}  // namespace sv
