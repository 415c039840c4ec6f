#pragma once
// The two small controls of the options pages: a colour swatch whose fill is
// an option (a Windows colour value) and a font sample whose font is one.
#include <QFrame>
#include <QLabel>

#include <cstdint>

namespace sv {

class ColorShape : public QFrame {
    Q_OBJECT

  public:
    ColorShape(const char* name, int32_t fill, QWidget* parent);
    int32_t fill() const { return fill_; }
    void setFill(int32_t fill);
    // Black when enabled, the inactive caption text colour when not.
    void setOutline(int32_t colour);

  signals:
    void released();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int32_t fill_;
    int32_t outline_ = 0;
};

class FontSample : public QLabel {
    Q_OBJECT

  public:
    FontSample(const char* name, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace sv
