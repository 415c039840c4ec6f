#pragma once
// The player panel's own-drawn position and volume bars: a background, a
// filled part and a knob that is normal, hot under the mouse or pressed.
#include <QWidget>

#include "player/PlayerBars.h"

namespace sv {

class TPlayer;

class TBarWidget : public QWidget {
    Q_OBJECT

  public:
    enum class KnobLook { Normal, Hot, Down };

    explicit TBarWidget(QWidget* parent = nullptr);
    BarKnob knob() const { return knob_; }
    void setKnob(const BarKnob& knob);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void setKnobLook(KnobLook look);

    // Set from a left press until its release.
    bool dragging_ = false;
    int knobWidth_ = 16;

  private:
    BarKnob knob_;
    KnobLook look_ = KnobLook::Normal;
};

// Seeks the built-in player: the knob follows the track; dragging it shows
// the time under it and seeks on release; a right click steps five seconds.
class TPositionBar : public TBarWidget {
    Q_OBJECT

  public:
    TPositionBar(TPlayer& player, QWidget* parent = nullptr);

    // `SetPositionKnob`: the filled part and knob for pixel x.
    void SetPositionKnob(int x);
    void ShowDragPosition();
    void SeekToKnob();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TPlayer& player_;
    int grab_ = 0;
};

class TVolumeBar : public TBarWidget {
    Q_OBJECT

  public:
    TVolumeBar(TPlayer& player, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TPlayer& player_;
};

}  // namespace sv
