#pragma once
// The update check and its notice: the version file is fetched from the update
// server into a local file; a timer on the user-interface thread reads it,
// compares its first line with the about box's version and shows the notice in
// the bottom-right corner of the screen. A manual check also reports failures
// and an up-to-date program; an automatic one only announces a new version.
#include <chrono>
#include <memory>

#include "lang/TextKey.h"
#include "platform/gui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace sv {

namespace platform {
class Http;
struct HttpResponse;
}  // namespace platform

class TfrmAutoUpdate : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmAutoUpdate(QWidget* owner);
    ~TfrmAutoUpdate() override;

    // Starts a check; a start while one runs is ignored. False when ignored.
    bool StartCheck(bool manual);
    bool CheckRunning() const;
    void SetTimeout(std::chrono::milliseconds timeout);

    // Reads the downloaded file and shows what it says.
    void TimerAutoUpdateTimer();

    void FormCreate();
    void btnOKClick();
    void btnCloseClick();
    void TimerAutoHideTimer();
    void TimerHideTimer();

    QLabel* lblCaptionMain = nullptr;
    QLabel* lblCaptionAdv = nullptr;
    QLabel* lblVerCur = nullptr;
    QLabel* lblVerNew = nullptr;
    QPlainTextEdit* memWhatsNew = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnClose = nullptr;
    QTimer* TimerAutoUpdate = nullptr;
    QTimer* TimerAutoHide = nullptr;
    QTimer* TimerHide = nullptr;
    int TimerHideTag = 5;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void Downloaded(const platform::HttpResponse& response);
    void ReportFailure(const TextKey& text);
    void ShowNotice(int width, int height);

    std::unique_ptr<platform::Http> http_;
    // The check was asked for by the user and has not yet reported.
    bool manual_ = false;
    bool running_ = false;
    // Cancel fades the notice out; the automatic hide closes it as it is.
    bool fading_ = false;
};

inline TfrmAutoUpdate* frmAutoUpdate = nullptr;

}  // namespace sv
