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
    // Closing has begun: the window is fading out over the main window, and
    // start-up is over even while it still shows.
    bool IsClosing() const { return closing_; }
    // The program is ending: gone at once, without the fade. A window that
    // refuses to close keeps the application from quitting.
    void Dismiss();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    // One step of the fade; the last one closes the window for good.
    void FadeStepTimer();

    QTimer indicator_;
    int indicatorAngle_ = 0;
    // The fade runs on the event loop, so the main window shows and takes
    // input while the splash fades out above it.
    QTimer fade_;
    double opacity_ = 1.0;
    bool closing_ = false;
    bool fadedOut_ = false;
};

inline TfrmSplashScr* frmSplashScr = nullptr;

// Lets paint and timer events run while start-up works, but keeps clicks and
// keys away from the windows until start-up is over.
void ProcessPendingNonInputEvents();

}  // namespace sv
