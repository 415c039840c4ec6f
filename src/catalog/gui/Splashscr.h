#pragma once
// The splash window: shown while the start-up catalog loads, closed by the
// options window at the end of start-up, or early by a click or Esc.
#include <QTimer>
#include <QWidget>

namespace sv {

class TfrmSplashScr : public QWidget {
  public:
    explicit TfrmSplashScr(QWidget* owner);

    // The main window is up: the indicator need not spin any more.
    void SlowDownIndicator();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void FadeOut();

    QTimer indicator_;
    int indicatorAngle_ = 0;
    bool fadedOut_ = false;
};

inline TfrmSplashScr* frmSplashScr = nullptr;

// Lets paint and timer events run while start-up works, but keeps clicks and
// keys away from the windows until start-up is over.
void ProcessPendingNonInputEvents();

}  // namespace sv
