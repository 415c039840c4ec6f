#pragma once
// The modal progress dialog of long operations: a caption, the item at hand,
// a bar from 0 to 100 and Cancel. The window that owns a job hands its body
// over as a callable: a timer job's body runs inside the dialog's show timer
// on the user-interface thread; a threaded job's body runs on a ProgressPos
// worker that showing the dialog resumes.
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <string>

#include "platform/gui/Form.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace sv {

class ProgressJobView;
class ProgressPos;

// Runs on the user-interface thread; it tests Cancel after each item.
using TimerJobBody = std::function<void(ProgressJobView&)>;
// Runs on the worker; it hands every change of a window or grid to the
// user-interface thread through the worker's Synchronize.
using WorkerJobBody = std::function<void(ProgressPos&)>;
// The window a threaded job belongs to: its TerminateTagJob stops the job.
using JobOwner = const QObject*;

// The bar is painted at most this often: a short job would otherwise spend
// more time painting it at every percent than working.
constexpr std::chrono::milliseconds BarPaintInterval{30};

class TfrmProgress : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmProgress(QWidget* owner);

    void FormCreate();
    void FormShow();
    // The timer-job runner.
    void TimerShowTimer();
    void TimerCloseTimer();
    void btnCancelClick();

    // The bar's position, in the colour of its level.
    void SetBarPosition(int percent);
    // The endless bar while a job cannot yet count its items.
    void SetBarEndless(bool endless);

    // The body the next show runs; none for a show that only displays.
    void SetTimerBody(TimerJobBody body) { timerBody_ = std::move(body); }
    // Cancel was chosen during the running timer job.
    bool Cancelled() const { return cancelled_; }

    QLabel* lblCaption = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* TimerShow = nullptr;
    QTimer* TimerClose = nullptr;
    QTimer* BarPaint = nullptr;
    // The worker that showing the dialog resumes, while a threaded job runs.
    ProgressPos* Thread = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Shows the bar's latest value.
    void PaintBar();

    TimerJobBody timerBody_;
    QElapsedTimer barPainted_;
    bool cancelled_ = false;
};

inline TfrmProgress* frmProgress = nullptr;

// Describes the next job: the caption, the text under it and, for a timer
// job, its body. Refused (false, nothing changed) while a job runs.
bool StartProgressJob(const std::string& caption, const std::string& text, TimerJobBody body = {});

// Shows the dialog modally; the job runs until it or Cancel closes it.
// Refused while a job runs.
int ShowProgressModal();

// StartProgressJob and ShowProgressModal in one: false when refused.
bool RunTimerJob(const std::string& caption, const std::string& text, TimerJobBody body);

// Runs `body` on a worker under the dialog, for `owner`. Returns only after
// the worker has ended, so the caller may free what the body reads and use its
// grids. False, running nothing, while another job runs.
bool RunThreadedJob(const std::string& caption, const std::string& text, JobOwner owner, WorkerJobBody body);

// A job is under way: no second job may start and the main window stays.
bool ProgressJobRunning();
// Cancel, as the dialog's button gives it (also while the button is disabled).
void CancelProgressJob();

// After each item of a timer job: the bar when the whole percentage changed,
// then pending events, which lets Cancel through.
void StepProgress(int& position, int& last, int done, int total);

// Asks the running worker to stop when `owner` started it; nothing when it
// has ended or belongs to another window.
void TerminateTagJob(JobOwner owner);

}  // namespace sv
