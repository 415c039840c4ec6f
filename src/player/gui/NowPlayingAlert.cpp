/*
 * Shows a passing notice about the current track in the corner of the primary screen. ShowMessage
 * turns the markup into a Qt table, sizes and places the window, then starts the fade-in and the
 * hide timer side by side. The notice goes when the timer runs out or when it is clicked, and a
 * click is also reported by a signal.
 */
#include "player/gui/NowPlayingAlert.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace sv {

namespace {

constexpr int ShownMs = 4000;
// About 0.71, so the alert stays slightly see-through even when fully faded in.
constexpr double FinalOpacity = 180.0 / 255.0;
// Alpha 0 to 180 in steps of 2, one step per frame.
constexpr int FadeInMs = 90 * 16;
constexpr int ScreenMargin = 8;

}  // namespace

TNowPlayingAlert::TNowPlayingAlert(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      label_(new QLabel(this)),
      hideTimer_(new QTimer(this)),
      fadeIn_(new QPropertyAnimation(this, "windowOpacity", this)) {
    setObjectName(QStringLiteral("AdvAlertWindow"));
    // Keeps the keyboard focus in the window where the user is working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("background: #fdf6d8; color: #202020;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    label_->setTextFormat(Qt::RichText);
    layout->addWidget(label_);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(ShownMs);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    fadeIn_->setStartValue(0.0);
    fadeIn_->setEndValue(FinalOpacity);
    fadeIn_->setDuration(FadeInMs);
}

// Each line ended by CR LF becomes a table row, and an indent tag splits it into two cells. So
// "Title<IND x="60">Song" puts "Title" in the first column and "Song" in the second, aligned over
// all rows.
QString TNowPlayingAlert::RichText(const QString& markup) {
    QString text = markup;
    static const QRegularExpression font(QStringLiteral("<FONT\\s+size=\"(\\d+)\"\\s+face=\"([^\"]*)\">"));
    static const QRegularExpression indent(QStringLiteral("<IND\\s+x=\"(\\d+)\">"));
    text.replace(font, QStringLiteral("<span style=\"font-size:\\1pt; font-family:'\\2'\">"));
    text.replace(QStringLiteral("</FONT>"), QStringLiteral("</span>"));
    // The indent puts the value at a fixed place after its caption.
    text.replace(indent, QStringLiteral("</td><td>"));
    text.replace(QStringLiteral("<P></P>"), QString());
    // The markup writes an ampersand doubled; rich text needs the entity instead.
    text.replace(QStringLiteral("&&"), QStringLiteral("&amp;"));
    QStringList rows;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        rows << QStringLiteral("<tr><td style=\"padding-right:8px\">") + line + QStringLiteral("</td></tr>");
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + rows.join(QString()) +
           QStringLiteral("</table>");
}

void TNowPlayingAlert::ShowMessage(const QString& markup) {
    // An alert still on screen is taken down first, so the new one appears afresh.
    if (isVisible())
        hide();
    label_->setText(RichText(markup));
    // The label holds the converted text, so the original is kept beside it for text() to return.
    label_->setProperty("markup", markup);
    // The new size must be settled before the move, which computes the corner from width and
    // height.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - ScreenMargin, area.bottom() - height() - ScreenMargin);
    }
    // Transparent before it is shown, otherwise it would flash at its former opacity.
    setWindowOpacity(0.0);
    show();
    fadeIn_->start();
    // Starting a running timer restarts it, so a new message gets its full time.
    hideTimer_->start();
}

QString TNowPlayingAlert::text() const {
    return label_->property("markup").toString();
}

void TNowPlayingAlert::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Hidden before the signal, so its receivers find the alert already gone.
    hide();
    emit clicked();
}

}  // namespace sv
