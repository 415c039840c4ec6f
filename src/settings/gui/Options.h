#pragma once
// The options window. Its creation ends start-up: it applies the stored
// settings to every window and closes the splash window. Its pages come with
// the options feature.
#include "platform/gui/Form.h"
#include "settings/gui/SettingsBinding.h"

namespace sv {

class TfrmOptions : public TForm {
  public:
    explicit TfrmOptions(QWidget* owner);

    // Every bound setting of every window.
    const SettingsBindings& Bindings() const { return bindings_; }
    // The close pass after the catalog question: every window's settings, the
    // positions and column widths, the kept files; the store is written once.
    void WriteSettingsAtClose();

  private:
    void FormCreate();
    // The rows of the options window's own controls come with its pages.
    void BindOwnSettings(SettingsBindings& bindings);

    SettingsBindings bindings_;
};

inline TfrmOptions* frmOptions = nullptr;

}  // namespace sv
