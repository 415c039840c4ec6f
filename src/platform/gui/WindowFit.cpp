#include "platform/gui/WindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/gui/ApplicationFilter.h"

namespace sv::platform {

namespace {

constexpr char ScrolledBodyName[] = "sv_scrolledBody";
constexpr char PlaceProperty[] = "sv_windowPlace";

// A control that reports or commands: it stays in sight below a scrolled body.
bool StaysInSight(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->wordWrap();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QDialogButtonBox*>(widget) ||
           qobject_cast<const QProgressBar*>(widget) || qobject_cast<const QStatusBar*>(widget);
}

// A widget of that kind, or a row of them.
bool StaysInSight(QLayoutItem* item) {
    if (item->widget())
        return StaysInSight(item->widget());
    const QLayout* row = item->layout();
    if (!row)
        return false;
    bool holdsOne = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* part = row->itemAt(i);
        if (part->spacerItem())
            continue;
        if (!part->widget() || !StaysInSight(part->widget()))
            return false;
        holdsOne = true;
    }
    return holdsOne;
}

// Moves what the window's column holds above its foot (the trailing controls
// that stay in sight) into a scroll area in its place. The widgets keep their
// order, and with it their place in the Tab order.
void ScrollBody(QWidget* window) {
    auto* column = qobject_cast<QBoxLayout*>(window->layout());
    if (!column || column->direction() != QBoxLayout::TopToBottom ||
        window->findChild<QScrollArea*>(QString::fromLatin1(ScrolledBodyName), Qt::FindDirectChildrenOnly))
        return;
    int foot = column->count();
    while (foot > 0 && StaysInSight(column->itemAt(foot - 1))) --foot;
    if (foot == 0)
        return;
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(column->spacing());
    for (int i = 0; i < foot; ++i) {
        const int stretch = column->stretch(0);
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* widget = item->widget()) {
            delete item;
            bodyColumn->addWidget(widget, stretch);
        } else if (QLayout* part = item->layout()) {
            bodyColumn->addLayout(part, stretch);
        } else {
            bodyColumn->addItem(item);
        }
    }
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QString::fromLatin1(ScrolledBodyName));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The controls inside take the focus; the area scrolls to the one that has it.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(body);
    column->insertWidget(0, scroller, 1);
    if (window->isVisible())
        scroller->show();
}

// Whether the window system has told what it adds around the window: not
// before the window was first shown.
bool FrameKnown(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return (handle && !handle->frameMargins().isNull()) || (window->windowFlags() & Qt::FramelessWindowHint);
}

// What the window manager adds around the window; until it is known a title
// bar is assumed, so that the frame does not push it off the screen.
QMargins FrameOf(const QWidget* window) {
    if (FrameKnown(window))
        return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

// The top left of a frame of `outer` size at `at`, moved into `area` as far as it fits.
QPoint WithinArea(QPoint at, QSize outer, const QRect& area) {
    return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()))};
}

bool IsFitted(const QWidget* widget) {
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return true;
        default:
            return false;
    }
}

WindowPlace PlaceOf(const QWidget* window) {
    const QVariant place = window->property(PlaceProperty);
    return place.isValid() ? static_cast<WindowPlace>(place.toInt()) : WindowPlace::OnOwner;
}

// The window that owns `window`, while it is in sight.
const QWidget* OwnerInSight(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() && !owner->isMinimized() ? owner : nullptr;
}

// The top left of the window's frame where its place puts it; `owner` is the
// owner in sight of a window placed on it.
QPoint PlacedAt(const QWidget* window, const QWidget* owner, QSize outer, const QRect& area) {
    switch (PlaceOf(window)) {
        case WindowPlace::Kept:
            return window->pos();
        case WindowPlace::ScreenCorner:
            return area.bottomRight() + QPoint(1, 1) - QPoint(outer.width(), outer.height());
        case WindowPlace::OnOwner:
            break;
    }
    const QRect around = owner ? owner->frameGeometry() : area;
    return around.topLeft() +
           QPoint((around.width() - outer.width()) / 2, (around.height() - outer.height()) / 2);
}

// The widget window whose screen window `handle` is.
QWidget* WidgetOf(const QWindow* handle) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == handle)
            return widget;
    return nullptr;
}

// The screen window of a widget window shows after the widget's own show step
// (which may change its texts and so its size) and before the window system
// maps it: the window is fitted and placed then, so it opens where it belongs.
class WindowFitter : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Expose) && watched->isWindowType())
            if (QWidget* window = WidgetOf(static_cast<QWindow*>(watched)); window && IsFitted(window)) {
                if (event->type() == QEvent::Show)
                    FitToScreen(window);
                else
                    KeepFrameOnScreen(window);
            }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Once the window manager has framed a window, the frame it chose (a
    // border wider than assumed) is moved onto the screen too.
    static void KeepFrameOnScreen(QWidget* window) {
        const QScreen* screen = window->screen();
        if (!screen || !FrameKnown(window) ||
            (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (!area.contains(frame))
            window->move(WithinArea(frame.topLeft(), frame.size(), area));
    }
};

}  // namespace

void InstallWindowFitting() {
    InstallApplicationFilterOnce<WindowFitter>();
}

void SetWindowPlace(QWidget* window, WindowPlace place) {
    window->setProperty(PlaceProperty, static_cast<int>(place));
}

void FitToScreen(QWidget* window) {
    const QWidget* owner = PlaceOf(window) == WindowPlace::OnOwner ? OwnerInSight(window) : nullptr;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    const QMargins frame = FrameOf(window);
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(frame);
    // The window is at least as large as its content needs, a smallest size
    // of its own notwithstanding; where the content needs more than the room,
    // it scrolls, and the window's own smallest size gives way to the screen.
    QLayout* layout = window->layout();
    QSize content(0, 0);
    if (layout) {
        // Captions changed by the window's own show step, and the pages its
        // children showed, have posted their new sizes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout->activate();
        content = layout->totalMinimumSize();
        if (content.width() > room.width() || content.height() > room.height()) {
            ScrollBody(window);
            layout->activate();
            content = layout->totalMinimumSize();
        }
    }
    const QSize smallest = window->minimumSize().boundedTo(room).expandedTo(content);
    if (smallest != window->minimumSize())
        window->setMinimumSize(smallest);
    // A window whose content scrolls takes as much of the room as shows the content whole.
    if (const auto* body = window->findChild<QScrollArea*>(QString::fromLatin1(ScrolledBodyName),
                                                           Qt::FindDirectChildrenOnly))
        content +=
            body->widget()->minimumSizeHint().grownBy(body->contentsMargins()) - body->minimumSizeHint();
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    window->resize(window->size().expandedTo(content).boundedTo(room));
    const QSize outer = window->size().grownBy(frame);
    QPoint at = WithinArea(PlacedAt(window, owner, outer, area), outer, area);
    // Until the frame is known the window system places the window's inside
    // where it is moved, and frames it around that; a stored place is where
    // it was left, as before.
    if (!FrameKnown(window) && PlaceOf(window) != WindowPlace::Kept)
        at += QPoint(frame.left(), frame.top());
    window->move(at);
}

}  // namespace sv::platform
