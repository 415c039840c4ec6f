#pragma once
// A status bar's panel that shows a path: a path longer than the panel is
// shown with its middle left out ("/home/me/Mus…/Album/01 Song.mp3"), so its
// start and its file name stay in sight, and its whole text is the panel's
// hint and what a screen reader reads. The panel asks for no width of its own,
// so a long path never widens its window.
#include <QLabel>

namespace sv::platform {

class PathLabel : public QLabel {
  public:
    explicit PathLabel(QWidget* parent = nullptr);

    // The text as the panel shows it at its present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sv::platform
