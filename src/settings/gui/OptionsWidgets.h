#pragma once
// The two small controls of the options pages: a colour swatch whose fill is
// an option (a Windows colour value) and a font sample whose font is one.
// Both are buttons: a click or the space bar chooses another colour or font.
#include <QAbstractButton>
#include <QPushButton>

#include <cstdint>

namespace sv {

class ColorShape : public QAbstractButton {
    Q_OBJECT

  public:
    ColorShape(const char* name, int32_t fill, QWidget* parent);
    int32_t fill() const { return fill_; }
    void setFill(int32_t fill);
    // Black when enabled, the inactive caption text colour when not.
    void setOutline(int32_t colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int32_t fill_;
    int32_t outline_ = 0;
};

class FontSample : public QPushButton {
    Q_OBJECT

  public:
    FontSample(const char* name, QWidget* parent);
};

}  // namespace sv
