#pragma once
// The options window. Its creation ends start-up: it applies the stored
// settings to every window and closes the splash window. Its pages come with
// the options feature.
#include "platform/gui/Form.h"

namespace sv {

class TfrmOptions : public TForm {
  public:
    explicit TfrmOptions(QWidget* owner);

  private:
    void FormCreate();
};

inline TfrmOptions* frmOptions = nullptr;

}  // namespace sv
