#include "platform/gui/WindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace sv::platform {

namespace {

constexpr char ScrolledBodyName[] = "sv_scrolledBody";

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

// What the window manager adds around the window; before the window was first
// shown a title bar is assumed, so that the frame does not push it off the screen.
QMargins FrameOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!frame.isNull() || (window->windowFlags() & Qt::FramelessWindowHint))
        return frame;
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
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

class WindowFitter : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            IsFitted(static_cast<QWidget*>(watched)))
            FitToScreen(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallWindowFitting() {
    static QPointer<WindowFitter> fitter;
    if (!fitter) {
        fitter = new WindowFitter(qApp);
        qApp->installEventFilter(fitter);
    }
}

void FitToScreen(QWidget* window) {
    const QScreen* screen = window->screen();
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
    window->move(
        std::clamp(window->x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
        std::clamp(window->y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

}  // namespace sv::platform
