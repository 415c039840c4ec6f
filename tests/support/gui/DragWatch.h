#pragma once
// What a drag started from a widget carried. The test platform has no place
// to drop on, so a drag ends the moment it starts and its object goes; the
// watch keeps a copy of its data, taken as the object is about to go.
#include <QDrag>
#include <QEvent>
#include <QMimeData>
#include <QObject>

#include <memory>

namespace sv::test {

class DragWatch : public QObject {
  public:
    // Watches the drags whose source is `source` (their parent).
    explicit DragWatch(QObject* source) { source->installEventFilter(this); }

    // The data of the last drag, null before the first.
    const QMimeData* data() const { return data_.get(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A new child is not yet a QDrag while it is being made: every child
        // is watched, and a drag known by the time it is let go.
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        if (event->type() == QEvent::DeferredDelete)
            if (const auto* drag = qobject_cast<QDrag*>(watched)) {
                data_ = std::make_unique<QMimeData>();
                for (const QString& format : drag->mimeData()->formats())
                    data_->setData(format, drag->mimeData()->data(format));
            }
        return false;
    }

  private:
    std::unique_ptr<QMimeData> data_;
};

}  // namespace sv::test
