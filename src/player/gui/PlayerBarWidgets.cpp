/*
 * Draws the player's position and volume bars and turns mouse input on them into player calls. The
 * shared base keeps the knob's geometry and look and paints from both. The two bars handle a left
 * drag differently: the position bar moves its own knob, previews the time and seeks on release,
 * while the volume bar passes the pointer to the player at once and moves when volumeChanged comes
 * back. Both hold a reference to the player, which therefore has to outlive them.
 */
#include "player/gui/PlayerBarWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "player/gui/Player.h"

namespace sv {

namespace {

constexpr int PositionBarHeight = 12;
constexpr int VolumeBarOuterWidth = VolumeBarWidth + 3;

// Drops the fraction, so 17.8 becomes 17. During a drag Qt keeps sending moves from outside the
// widget, so the result can be negative or exceed the width.
int MouseX(const QMouseEvent* event) {
    return static_cast<int>(event->position().x());
}

}  // namespace

TBarWidget::TBarWidget(QWidget* parent) : QWidget(parent) {
    setFixedHeight(PositionBarHeight);
    setAttribute(Qt::WA_Hover);
}

void TBarWidget::setKnob(const BarKnob& knob) {
    knob_ = knob;
    update();
}

void TBarWidget::setKnobLook(KnobLook look) {
    look_ = look;
    update();
}

// The frame is drawn one pixel short because a one-pixel pen adds a pixel to each dimension. At
// height 12 the frame takes rows 0 and 11, and the fill takes the ten rows between. The knob is
// given height 9, and its outline brings it to the same ten rows.
void TBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Mid));
    painter.setBrush(colours.color(isEnabled() ? QPalette::Base : QPalette::Window));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QColor fill = colours.color(QPalette::Highlight);
    painter.fillRect(QRect(1, 1, knob_.filledWidth, height() - 2),
                     isEnabled() ? fill.lighter(130) : fill.lighter(180));
    QColor knobColour = colours.color(QPalette::Button);
    if (look_ == KnobLook::Hot)
        knobColour = fill.lighter(110);
    else if (look_ == KnobLook::Down)
        knobColour = fill.darker(120);
    painter.setPen(colours.color(QPalette::Dark));
    painter.setBrush(knobColour);
    painter.drawRoundedRect(QRect(knob_.knobLeft, 1, knobWidth_, height() - 3), 3, 3);
}

// The pressed look has to last for the whole drag, even when the pointer crosses the widget's
// edge, so hover changes are ignored until the button is released.
void TBarWidget::enterEvent(QEnterEvent*) {
    if (!dragging_)
        setKnobLook(KnobLook::Hot);
}

void TBarWidget::leaveEvent(QEvent*) {
    if (!dragging_)
        setKnobLook(KnobLook::Normal);
}

TPositionBar::TPositionBar(TPlayer& player, QWidget* parent) : TBarWidget(parent), player_(player) {
    setObjectName(QStringLiteral("paPrBack"));
    setMinimumWidth(60);
    // Length 0 puts the knob back at the start even in the middle of a drag. Other reports are
    // ignored while dragging, otherwise playback would pull the knob away from the pointer.
    connect(&player, &TPlayer::positionMoved, this, [this](qint64 position, qint64 length) {
        if (length == 0)
            SetPositionKnob(0);
        else if (!player_.PositionDragging)
            SetPositionKnob(PositionKnobPixel(position, length, width()));
    });
}

// When PositionKnobAt yields no knob for x, the old one stays in place.
void TPositionBar::SetPositionKnob(int x) {
    if (const auto knob = PositionKnobAt(x, width()))
        setKnob(*knob);
}

// Updates only the shown time; the track itself is not moved until release. With the built-in
// player as target and its engine inactive there is nothing to preview.
void TPositionBar::ShowDragPosition() {
    if (player_.Target() == ptBuiltIn && !player_.engine().active())
        return;
    const int64_t length = player_.TargetLength();
    player_.ShowPlayerPosition(DragSeconds(length, knob().knobLeft, grab_, width()), length);
}

void TPositionBar::SeekToKnob() {
    player_.SeekTarget(SeekSeconds(player_.TargetLength(), knob().knobLeft, grab_, width()));
}

void TPositionBar::mousePressEvent(QMouseEvent* event) {
    const int x = MouseX(event);
    setKnobLook(KnobLook::Down);
    if (event->button() == Qt::LeftButton) {
        player_.PositionDragging = true;
        dragging_ = true;
        grab_ = x + knob().knobLeft;
        SetPositionKnob(x);
        ShowDragPosition();
    } else if (event->button() == Qt::RightButton) {
        // A right click steps instead of dragging: beyond the filled part it goes forward,
        // otherwise back. With a filled width of 30, x = 30 steps back and x = 31 steps forward.
        if (x > knob().filledWidth)
            player_.panPosRightClick();
        else
            player_.panPosLeftClick();
    }
}

void TPositionBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    ShowDragPosition();
    SetPositionKnob(MouseX(event) - 1);
}

void TPositionBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        setKnobLook(KnobLook::Normal);
        // The seek runs while PositionDragging is still set, so a position report with a length
        // that arrives during it cannot make the knob jump.
        SeekToKnob();
        player_.PositionDragging = false;
        // The label shows where the track now is; an outside player's next poll tells it.
        if (player_.Target() == ptBuiltIn)
            player_.ShowPlayerPosition(player_.trackPosition(), player_.trackMax());
    } else if (event->button() == Qt::RightButton) {
        setKnobLook(KnobLook::Hot);
    }
}

TVolumeBar::TVolumeBar(TPlayer& player, QWidget* parent) : TBarWidget(parent), player_(player) {
    setObjectName(QStringLiteral("paVolBack"));
    setFixedWidth(VolumeBarOuterWidth);
    knobWidth_ = 12;
    // The signal below brings only later changes, so the current knob is fetched here.
    setKnob(player.volumeKnob());
    connect(&player, &TPlayer::volumeChanged, this, [this](const BarKnob& knob, const QString& hint) {
        setKnob(knob);
        setToolTip(hint);
    });
    // Qt sends no mouse input to a disabled widget, so the volume cannot be changed here during a
    // fade-out; the bar is also painted paler.
    connect(&player, &TPlayer::fadeOutChanged, this, [this](bool running) { setEnabled(!running); });
}

void TVolumeBar::mousePressEvent(QMouseEvent* event) {
    const int x = MouseX(event);
    setKnobLook(KnobLook::Down);
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        player_.SetPlayerVolume(x, true);
    } else if (event->button() == Qt::RightButton) {
        if (x > knob().filledWidth)
            player_.panVolRightClick();
        else
            player_.panVolLeftClick();
    }
}

void TVolumeBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        player_.SetPlayerVolume(MouseX(event), true);
}

void TVolumeBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        setKnobLook(KnobLook::Normal);
    } else {
        setKnobLook(KnobLook::Hot);
    }
}

}  // namespace sv
