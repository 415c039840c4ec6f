#pragma once
// A placeholder of the naming templates as a clickable label: it lights up
// under the mouse and hands its caption to the template box when clicked.
#include <QLabel>

#include <functional>

namespace sv {

class PlaceholderLabel : public QLabel {
  public:
    PlaceholderLabel(const QString& placeholder, const char* name, QWidget* parent,
                     std::function<void(const QString&)> clicked);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<void(const QString&)> clicked_;
};

}  // namespace sv
