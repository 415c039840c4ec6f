#pragma once
// The modal progress dialog of long operations: a caption, the item at hand,
// a bar from 0 to 100 and Cancel. A timer job runs inside its show timer on
// the user-interface thread; a threaded job runs on a ProgressPos worker that
// showing the dialog resumes.
#include <string>

#include "platform/gui/Form.h"
#include "jobs/ProcessParam.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace sv {

class ProgressPos;

class TfrmProgress : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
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

    QLabel* lblCaption = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* TimerShow = nullptr;
    QTimer* TimerClose = nullptr;
    // The worker that showing the dialog resumes; set by the starter.
    ProgressPos* Thread = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void RunTimerJobBody();
};

inline TfrmProgress* frmProgress = nullptr;

// Describes the next job; refused (false, nothing changed) while a job runs.
bool StartProgressJob(const std::string& caption, const std::string& text, ProgressJobKind kind,
                      JobOwner owner, bool threaded);

// Shows the dialog modally; the job runs until it or Cancel closes it.
// Refused while a job runs.
int ShowProgressModal();

// Runs a worker made for `owner` under the dialog. Returns only after the
// worker has ended, so the caller may free its lists and use its grids.
void RunThreadedJob(ProgressPos& worker, JobOwner owner);

// A job is under way: no second job may start and the main window stays.
bool ProgressJobRunning();

// After each item of a timer job: the bar when the whole percentage changed,
// then pending events, which lets Cancel through.
void StepProgress(int& position, int& last, int done, int total);

// Asks the worker in the owner window's slot to stop; nothing when it has
// none or has ended.
void TerminateTagJob(int owner);

}  // namespace sv
