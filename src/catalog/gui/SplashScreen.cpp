/*
 * Shows a frameless start-up window with a turning indicator and loads the start-up catalog while
 * it is up. The loading runs inside the constructor, which returns only when it is done. One timer
 * turns the indicator, another fades the window. A normal close passes through closeEvent twice:
 * the first is refused and starts the fade, and the fade's last step sets fadedOut_ and closes
 * again, which is then accepted.
 */
#include "catalog/gui/SplashScreen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "platform/ProductTitle.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "settings/ProgramGlobals.h"

namespace sv {

namespace {

constexpr int SplashWidth = 420;
constexpr int SplashHeight = 246;
constexpr int IndicatorIntervalMs = 100;
// Ten minutes, so the indicator practically stands still without being stopped.
constexpr int IndicatorIdleIntervalMs = 600000;
constexpr int IndicatorStepDegrees = 30;
constexpr int FadeStepMs = 40;
// From 255 down in steps of 20, the twelfth step reaches 15, below the end mark of 25. At 40 ms
// each the fade takes about half a second.
constexpr double FadeStep = 20.0 / 255;
constexpr double FadeEnd = 25.0 / 255;

}  // namespace

void ProcessPendingNonInputEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TfrmSplashScr::TfrmSplashScr(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplashScr"));
    setFixedSize(SplashWidth, SplashHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    indicator_.setInterval(IndicatorIntervalMs);
    connect(&indicator_, &QTimer::timeout, this, [this] {
        indicatorAngle_ = (indicatorAngle_ + IndicatorStepDegrees) % 360;
        update();
    });
    fade_.setInterval(FadeStepMs);
    connect(&fade_, &QTimer::timeout, this, [this] { FadeStepTimer(); });
    FormCreate();
}

// The window must be shown and its events run before the loading starts, or nothing would be
// painted while the loading keeps the event loop waiting.
void TfrmSplashScr::FormCreate() {
    ProcessPendingNonInputEvents();
    show();
    indicator_.start();
    ProcessPendingNonInputEvents();
    try {
        MainWindow().OpenChosenStartupCatalog();
    } catch (...) {
        // A start-up catalog that cannot be opened leaves the catalog as far as it got.
    }
}

void TfrmSplashScr::SlowDownIndicator() {
    indicator_.setInterval(IndicatorIdleIntervalMs);
}

void TfrmSplashScr::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x2b, 0x3a, 0x55));
    background.setColorAt(1, QColor(0x12, 0x18, 0x26));
    painter.fillRect(rect(), background);
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    // Taking 40 pixels off the bottom centres the title 20 pixels above the middle.
    painter.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, platform::toQString(ProductTitle));
    const QRect indicator(width() - 36, height() - 36, 20, 20);
    painter.setPen(QPen(QColor(0x9f, 0xc5, 0xff), 3));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise. The minus sign makes the
    // indicator turn clockwise, and 270 degrees leave a quarter open.
    painter.drawArc(indicator, -indicatorAngle_ * 16, 270 * 16);
}

void TfrmSplashScr::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again after it faded: whole again, and closing fades it once more.
    if (fadedOut_) {
        fadedOut_ = false;
        closing_ = false;
        opacity_ = 1.0;
        setWindowOpacity(opacity_);
    }
}

void TfrmSplashScr::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
}

void TfrmSplashScr::mousePressEvent(QMouseEvent*) {
    close();
}

void TfrmSplashScr::closeEvent(QCloseEvent* event) {
    // A hidden window has nothing to fade and closes at once.
    if (fadedOut_ || !isVisible()) {
        event->accept();
        return;
    }
    // The first close starts the fade and keeps the window up until it ends.
    event->ignore();
    // Further clicks or Esc during the fade neither restart nor shorten it.
    if (closing_)
        return;
    closing_ = true;
    indicator_.stop();
    fade_.start();
}

// Both flags must be set before close(), otherwise closeEvent would refuse it and start the fade.
void TfrmSplashScr::Dismiss() {
    indicator_.stop();
    fade_.stop();
    closing_ = true;
    fadedOut_ = true;
    close();
}

void TfrmSplashScr::FadeStepTimer() {
    opacity_ -= FadeStep;
    if (opacity_ > FadeEnd) {
        setWindowOpacity(opacity_);
        return;
    }
    // The timer repeats, so it is stopped before the final close.
    fade_.stop();
    fadedOut_ = true;
    close();
}

}  // namespace sv
