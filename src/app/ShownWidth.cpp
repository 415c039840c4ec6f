/*
 * Copies a widget's width into the caller's variable at each resize, but only while the widget is
 * visible.
 */
#include "app/ShownWidth.h"

#include <QEvent>
#include <QWidget>

namespace sv {

namespace {

class ShownWidthWatch : public QObject {
  public:
    ShownWidthWatch(QWidget* pane, int& width) : QObject(pane), pane_(pane), width_(width) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && pane_->isVisible())
            width_ = pane_->width();
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* pane_;
    // Belongs to the caller and must outlive the pane, which owns this watch as its child.
    int& width_;
};

}  // namespace

void KeepShownWidth(QWidget* pane, int& width) {
    pane->installEventFilter(new ShownWidthWatch(pane, width));
}

}  // namespace sv
