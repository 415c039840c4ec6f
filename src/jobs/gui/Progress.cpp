#include "jobs/gui/Progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "jobs/ProgressPercent.h"
#include "jobs/gui/ProgressJobView.h"
#include "jobs/gui/ProgressPos.h"
#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr int TimerIntervalMs = 20;
constexpr QSize ClientSize{338, 130};
// The bar changes colour as the job nears its end.
constexpr int BarLevel1 = 70;
constexpr int BarLevel2 = 90;

// The running worker and the window it belongs to, so that the window's
// Cancel reaches it.
ProgressPos* runningWorker = nullptr;
JobOwner workerOwner = nullptr;
bool jobRunning = false;
// Why the running timer job's body stopped, when it failed.
std::exception_ptr timerJobFailure;

// A job whose body failed says so once its dialog has closed, in a box with
// the caption of the window that started it.
void ReportJobFailure(const std::exception_ptr& failure) {
    if (!failure)
        return;
    std::string reason = "unknown error";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        // A thrown object that is no exception gives no reason.
    }
    QWidget* owner = QApplication::activeWindow();
    if (!owner && HasMainWindowServices())
        owner = MainWindow().Window();
    platform::ShowError(owner, owner ? owner->windowTitle() : platform::toQString(ProductTitle),
                        platform::toQString(Text(texts::JobStopped) + "\n" + reason));
}

QString BarStyle(int percent) {
    const char* colour = percent >= BarLevel2 ? "#d83c3c" : percent >= BarLevel1 ? "#e8c030" : "#3cb043";
    return QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(QLatin1String(colour));
}

// Clears the flag on every way out, exceptions included.
class RunningJob {
  public:
    RunningJob() { jobRunning = true; }
    ~RunningJob() { jobRunning = false; }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

}  // namespace

TfrmProgress::TfrmProgress(QWidget* owner)
    : TForm(owner, "frmProgress", platform::toQString(Text(texts::Progress_Caption)), ClientSize) {
    registerTexts();

    lblCaption = new QLabel;
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblProgress = new QLabel;
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setTextFormat(Qt::PlainText);
    lblProgress->setWordWrap(true);
    lblProgress->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblProgress->setFixedHeight(2 * lblProgress->fontMetrics().lineSpacing());
    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    btnCancel = new QPushButton(platform::toQString(Text(texts::Progress_btnCancel)));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(lblProgress);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);

    TimerShow = new QTimer(this);
    TimerShow->setInterval(TimerIntervalMs);
    connect(TimerShow, &QTimer::timeout, this, [this] { TimerShowTimer(); });
    TimerClose = new QTimer(this);
    TimerClose->setInterval(TimerIntervalMs);
    connect(TimerClose, &QTimer::timeout, this, [this] { TimerCloseTimer(); });
    BarPaint = new QTimer(this);
    BarPaint->setSingleShot(true);
    BarPaint->setInterval(BarPaintInterval);
    connect(BarPaint, &QTimer::timeout, this, [this] { PaintBar(); });
    FormCreate();
}

void TfrmProgress::FormCreate() {
    // No Close on the title bar: only Cancel or the job ends the dialog
    // (closeEvent refuses the window manager's close as well).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    SetBarPosition(0);
}

void TfrmProgress::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmProgress::FormShow() {
    if (Thread != nullptr)
        Thread->Resume();
    else if (timerBody_)
        TimerShow->start();
}

void TfrmProgress::TimerShowTimer() {
    TimerShow->stop();
    cancelled_ = false;
    // Taken out first: a later show that only displays runs nothing.
    const TimerJobBody body = std::exchange(timerBody_, {});
    try {
        ProgressJobView view(*this);
        body(view);
    } catch (...) {
        // A body that fails still ends its job, so the dialog does not wait for
        // a Cancel that stops nothing; its starter reports the failure.
        timerJobFailure = std::current_exception();
    }
    if (!cancelled_) {
        SetBarPosition(100);
        TimerClose->start();
    }
}

void TfrmProgress::closeEvent(QCloseEvent* event) {
    // The window manager's close (Alt+F4) would end the dialog under a running job.
    if (event->spontaneous())
        event->ignore();
    else
        TForm::closeEvent(event);
}

void TfrmProgress::keyPressEvent(QKeyEvent* event) {
    // Escape would close the dialog without stopping the job.
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        TForm::keyPressEvent(event);
}

void TfrmProgress::TimerCloseTimer() {
    TimerClose->stop();
    if (isVisible())
        done(QDialog::Accepted);
}

void TfrmProgress::btnCancelClick() {
    // A timer job not yet begun never begins.
    TimerShow->stop();
    if (Thread != nullptr)
        Thread->Terminate();
    else
        cancelled_ = true;
    if (isVisible())
        done(QDialog::Rejected);
}

void TfrmProgress::SetBarPosition(int percent) {
    const QString style = BarStyle(percent);
    const bool paintNow = percent <= 0 || percent >= 100 || style != ProgressBar->styleSheet() ||
                          !barPainted_.isValid() || barPainted_.hasExpired(BarPaintInterval.count());
    // setValue repaints at once unless updates are off; the timer paints the
    // latest value later.
    if (ProgressBar->updatesEnabled() != paintNow)
        ProgressBar->setUpdatesEnabled(paintNow);
    if (style != ProgressBar->styleSheet())
        ProgressBar->setStyleSheet(style);
    ProgressBar->setValue(percent);
    if (paintNow) {
        BarPaint->stop();
        barPainted_.start();
    } else if (!BarPaint->isActive()) {
        BarPaint->start();
    }
}

void TfrmProgress::PaintBar() {
    ProgressBar->setUpdatesEnabled(true);
    barPainted_.start();
}

void TfrmProgress::SetBarEndless(bool endless) {
    ProgressBar->setRange(0, endless ? 0 : 100);
}

bool StartProgressJob(const std::string& caption, const std::string& text, TimerJobBody body) {
    if (jobRunning)
        return false;
    frmProgress->SetTimerBody(std::move(body));
    frmProgress->SetBarEndless(false);
    frmProgress->SetBarPosition(0);
    frmProgress->lblCaption->setText(platform::toQString(caption));
    frmProgress->lblProgress->setText(platform::toQString(text));
    return true;
}

int ShowProgressModal() {
    if (jobRunning)
        return QDialog::Rejected;
    int result = QDialog::Rejected;
    {
        const RunningJob running;
        timerJobFailure = nullptr;
        result = frmProgress->exec();
        frmProgress->SetTimerBody({});
    }
    ReportJobFailure(std::exchange(timerJobFailure, nullptr));
    return result;
}

bool RunTimerJob(const std::string& caption, const std::string& text, TimerJobBody body) {
    if (!StartProgressJob(caption, text, std::move(body)))
        return false;
    ShowProgressModal();
    return true;
}

bool RunThreadedJob(const std::string& caption, const std::string& text, JobOwner owner, WorkerJobBody body) {
    if (!StartProgressJob(caption, text))
        return false;
    ProgressPos worker(std::move(body));
    runningWorker = &worker;
    workerOwner = owner;
    frmProgress->Thread = &worker;
    {
        const RunningJob running;
        frmProgress->exec();
        // After Cancel the worker still finishes the item at hand.
        worker.WaitFor();
    }
    runningWorker = nullptr;
    workerOwner = nullptr;
    frmProgress->Thread = nullptr;
    ReportJobFailure(worker.Failure());
    return true;
}

bool ProgressJobRunning() {
    return jobRunning;
}

void CancelProgressJob() {
    if (jobRunning)
        frmProgress->btnCancelClick();
}

void StepProgress(int& position, int& last, int done, int total) {
    if (AdvancePercent(position, last, done, total))
        frmProgress->SetBarPosition(position);
    QCoreApplication::processEvents();
}

void TerminateTagJob(JobOwner owner) {
    if (runningWorker != nullptr && owner == workerOwner)
        runningWorker->Terminate();
}

}  // namespace sv
