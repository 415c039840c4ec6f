#pragma once
// The colour highlighting window: switches the colouring of the catalog rows by
// file type on and off and sets the colour of each of the fourteen types.
#include <array>

#include "catalog/ColorHighlighting.h"
#include "platform/gui/Form.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace sv {

class SettingsStore;

class TfrmFilter : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmFilter(QWidget* owner);

    void cbColorClick();
    // The mouse-down handler of every swatch (any button).
    void shMp3MouseDown(AudioFileType type);
    void btnCloseClick();

    HighlightColors SwatchColors() const { return colors_; }
    void SetSwatchColor(AudioFileType type, platform::GridColor color);

    // Section "ColorHG": the switch and the fourteen colours.
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    QCheckBox* cbColor = nullptr;
    // shMp3, shOgg, ... shWv in AudioFileType order.
    std::array<QLabel*, AudioFileTypeCount> swatches{};
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnClose = nullptr;

  private:
    HighlightColors colors_{};
};

inline TfrmFilter* frmFilter = nullptr;

// Colours (enable) or uncolours every row of the catalog view. In setting mode
// the window's switch decides instead, and when it is off nothing changes.
void ApplyColorHighlighting(bool enable, bool settingMode);

}  // namespace sv
