/*
 * Fetches a small version file, compares it with the running version and shows a notice window.
 * StartCheck sends the request, Downloaded stores the answer in a local file, and a short timer
 * then reads and deletes that file and decides what to show. running_ stays set over this whole
 * path, so checks cannot overlap; manual_ records whether the user asked, and with it whether
 * failures and "no update" are told. Once shown, the notice goes away through two further timers,
 * one that waits and one that counts down to closing.
 */
#include "catalog/gui/AutoUpdate.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "catalog/UpdateCheck.h"
#include "catalog/gui/About.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/ProductTitle.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Http.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WindowFit.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

constexpr int AutoUpdateDelayMs = 50;
// Three minutes.
constexpr int AutoHideMs = 180000;
constexpr int HideStepMs = 20;
constexpr std::chrono::milliseconds CheckTimeout{15000};

std::string LocalVersionFile() {
    return UpdateDownloadFolder() + LocalVersionFileName;
}

std::string UpdateServer() {
    return readSettingText(*RegIni, Setting::GeneralUpdateServer);
}

// Null without a main window; the messages then have no owner.
QWidget* Owner() {
    return HasMainWindowServices() ? MainWindow().Window() : nullptr;
}

// Takes the menu item's present text, so message titles follow the menu's language; the English
// text serves when there is no main window or no such item.
QString CheckCaption() {
    if (HasMainWindowServices())
        if (QAction* item = MainWindow().Item("mCheckUpdates"))
            return item->text();
    return QStringLiteral("Check for updates...");
}

// Made without a parent: the window becomes the parent once the label's layout is part of the
// window's layout.
QLabel* NamedLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TfrmAutoUpdate::TfrmAutoUpdate(QWidget* owner)
    : TForm(owner, "frmAutoUpdate", QStringLiteral("Sonvela update"), {370, 360}),
      http_(std::make_unique<platform::Http>()) {
    registerTexts();
    setWindowFlags(Qt::Tool);
    // Move events arrive without a pressed button too, which mouseMoveEvent needs to put off
    // hiding.
    setMouseTracking(true);
    // Both limits are set before any check can start.
    http_->setMaxBodySize(MaxVersionFileBytes);
    http_->setTimeout(CheckTimeout);

    auto* layout = new QVBoxLayout(this);
    lblCaptionMain = NamedLabel("lblCaptionMain", QStringLiteral("Sonvela update"));
    QFont bold = lblCaptionMain->font();
    bold.setBold(true);
    lblCaptionMain->setFont(bold);
    lblCaptionAdv = NamedLabel("lblCaptionAdv", {});
    lblVerCur = NamedLabel("lblVerCur", {});
    lblVerNew = NamedLabel("lblVerNew", {});
    layout->addWidget(lblCaptionMain);
    layout->addWidget(lblCaptionAdv);
    auto* versions = new QHBoxLayout;
    versions->addWidget(NamedLabel("lblVerCurCapt", QStringLiteral("Current version:")));
    versions->addWidget(lblVerCur);
    versions->addSpacing(12);
    versions->addWidget(NamedLabel("lblVerNewCapt", QStringLiteral("New version:")));
    versions->addWidget(lblVerNew);
    versions->addStretch(1);
    layout->addLayout(versions);
    QLabel* whatsNew = NamedLabel("lblWhatsNew", QStringLiteral("What's new:"));
    layout->addWidget(whatsNew);
    memWhatsNew = new QPlainTextEdit;
    whatsNew->setBuddy(memWhatsNew);
    memWhatsNew->setObjectName(QStringLiteral("memWhatsNew"));
    memWhatsNew->setReadOnly(true);
    // A caret in a text nobody edits only distracts.
    memWhatsNew->setTextInteractionFlags(Qt::TextSelectableByMouse);
    memWhatsNew->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memWhatsNew, 1);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("Download the latest version"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnClose = new QPushButton(QStringLiteral("Cancel"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAutoUpdate::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAutoUpdate::btnCloseClick);

    // These timers belong to the window and repeat until stopped, so each handler has to stop its
    // own timer when its work is done.
    const auto timer = [this](const char* name, int interval, void (TfrmAutoUpdate::*tick)()) {
        auto* made = new QTimer(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setInterval(interval);
        connect(made, &QTimer::timeout, this, tick);
        return made;
    };
    TimerAutoUpdate = timer("TimerAutoUpdate", AutoUpdateDelayMs, &TfrmAutoUpdate::TimerAutoUpdateTimer);
    TimerAutoHide = timer("TimerAutoHide", AutoHideMs, &TfrmAutoUpdate::TimerAutoHideTimer);
    TimerHide = timer("TimerHide", HideStepMs, &TfrmAutoUpdate::TimerHideTimer);
    TimerAutoHide->start();
    FormCreate();
}

// Defined here, where platform::Http is a complete type, as deleting the http_ member requires.
TfrmAutoUpdate::~TfrmAutoUpdate() = default;

void TfrmAutoUpdate::FormCreate() {
    platform::SetWindowPlace(this, platform::WindowPlace::ScreenCorner);
}

void TfrmAutoUpdate::SetTimeout(std::chrono::milliseconds timeout) {
    http_->setTimeout(timeout);
}

bool TfrmAutoUpdate::CheckRunning() const {
    return running_;
}

// Returns false when a check is already running or the request could not be started. On true, the
// outcome comes later through Downloaded.
bool TfrmAutoUpdate::StartCheck(bool manual) {
    // Two checks would write and delete the same file.
    if (running_)
        return false;
    // Set after the test above, so a refused call does not change how the running check reports.
    manual_ = manual;
    running_ = true;
    const bool started = http_->get(UpdateServer() + VersionFilePath,
                                    [this](const platform::HttpResponse& response) { Downloaded(response); });
    if (!started) {
        running_ = false;
        return false;
    }
    return true;
}

void TfrmAutoUpdate::ReportFailure(const TextKey& text) {
    // Only the first failure of a manual check is told.
    if (!manual_)
        return;
    // The timer step still runs after a failed download and finds no file; with manual_ cleared it
    // does not show a second message.
    manual_ = false;
    platform::ShowError(Owner(), platform::toQString(ProductTitle), Translated(text));
}

// Each outcome leads to the timer at the end, because its tick is what clears running_. Leaving
// earlier would block all later checks.
void TfrmAutoUpdate::Downloaded(const platform::HttpResponse& response) {
    const std::string path = LocalVersionFile();
    std::error_code ignored;
    // The file of an earlier check goes first, or a failed download would let the timer step judge
    // old contents. A missing file is no error here.
    std::filesystem::remove(path, ignored);
    // No connection and a timeout are told as missing internet access. Other trouble, such as a
    // 404 answer or a file that cannot be written, is told as a failed check.
    if (response.outcome == platform::HttpOutcome::failed ||
        response.outcome == platform::HttpOutcome::timedOut) {
        ReportFailure(texts::InternetAccessDenied);
    } else if (response.outcome != platform::HttpOutcome::completed || response.statusCode != 200) {
        // An error page is not a version file.
        ReportFailure(texts::UpdateCheckFailed);
    } else {
        try {
            std::filesystem::create_directories(UpdateDownloadFolder());
            platform::writeFileAtomically(path, response.body);
        } catch (...) {
            ReportFailure(texts::UpdateCheckFailed);
        }
    }
    TimerAutoUpdate->start();
}

// Second half of a check. running_ is cleared before the early returns, so a new check can start
// whichever way this one ends.
void TfrmAutoUpdate::TimerAutoUpdateTimer() {
    TimerAutoUpdate->stop();
    running_ = false;
    const std::string path = LocalVersionFile();
    std::string text;
    try {
        text = platform::readWholeFile(path);
    } catch (...) {
        if (manual_)
            platform::ShowWarning(Owner(), CheckCaption(), Translated(texts::UpdateCheckFailed));
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    // The about box holds the program's version; without it the comparison is made with an empty
    // text.
    const QString current = frmAbout ? frmAbout->Version() : QString();
    const UpdateEvaluation found = EvaluateVersionFile(text, platform::toStdString(current));
    if (found.verdict == UpdateVerdict::EmptyFile) {
        if (manual_)
            platform::ShowInformation(Owner(), CheckCaption(), Translated(texts::InternetAccessDenied));
        return;
    }
    lblVerCur->setText(current);
    // An earlier Cancel may have faded the window to nothing.
    setWindowOpacity(1.0);
    // A new version is shown after automatic checks too, whereas an equal one is shown just for a
    // manual check. The comparison is for equality: with "4.5" running, both "4.6" and "4.4" count
    // as new.
    if (found.verdict == UpdateVerdict::NewVersion) {
        lblVerNew->setText(platform::toQString(found.newVersion));
        QStringList notes;
        for (const std::string& line : found.whatsNew) notes.append(platform::toQString(line));
        memWhatsNew->setPlainText(notes.join(QLatin1Char('\n')));
        lblCaptionAdv->setText(Translated(texts::NewVersionAvailable));
        // Undoes the hide() of an earlier manual check that found no update.
        btnOK->show();
        ShowNotice(370, 360);
    } else if (manual_) {
        lblVerNew->setText(current);
        lblCaptionAdv->setText(Translated(texts::UpdateNotRequired));
        memWhatsNew->setPlainText(Translated(texts::UpdateNotRequired) + QLatin1Char('\n') +
                                  Translated(texts::LatestVersion));
        btnOK->hide();
        ShowNotice(300, 300);
    }
}

// The size is set before FormCreate places the window, so that the corner position is worked out
// for the new size. The three-minute wait starts anew with every notice.
void TfrmAutoUpdate::ShowNotice(int width, int height) {
    resize(width, height);
    FormCreate();
    TimerHideTag = 5;
    fading_ = false;
    TimerAutoHide->start();
    show();
}

// Hands the download address to the system; nothing is downloaded here, and the notice stays open.
void TfrmAutoUpdate::btnOKClick() {
    platform::OpenUrl(platform::toQString(UpdateServer() + DownloadFilePath));
}

// Starts the fade: ten ticks of 20 ms each take 0.1 off the opacity, and the eleventh closes the
// window, about 220 ms after the click. The waiting timer is stopped so that it cannot set the
// countdown back to 5.
void TfrmAutoUpdate::btnCloseClick() {
    setWindowOpacity(1.0);
    fading_ = true;
    TimerHideTag = 10;
    TimerAutoHide->stop();
    TimerHide->start();
}

// Shared by both ways of closing. After Cancel the count starts at 10 with fading; after the
// automatic wait it starts at 5, normally at full opacity.
void TfrmAutoUpdate::TimerHideTimer() {
    if (TimerHideTag <= 0) {
        TimerHide->stop();
        close();
        return;
    }
    // Fades out over ten steps after Cancel.
    if (fading_)
        setWindowOpacity(std::max(0.0, windowOpacity() - 0.1));
    --TimerHideTag;
}

void TfrmAutoUpdate::TimerAutoHideTimer() {
    const QPoint cursor = QCursor::pos();
    // Hides when the pointer is both left of and above the window's top left corner. With the
    // window at 1500, 700 a pointer at 1400, 300 lets it go, one at 1600, 300 does not; the timer
    // then keeps running and asks again after another three minutes.
    if (cursor.x() < x() && cursor.y() < y()) {
        TimerAutoHide->stop();
        TimerHideTag = 5;
        TimerHide->start();
    }
}

void TfrmAutoUpdate::mouseMoveEvent(QMouseEvent* event) {
    // Starting a running timer begins its interval again, so moving the mouse over the window
    // keeps the notice open.
    TimerAutoHide->start();
    TForm::mouseMoveEvent(event);
}

}  // namespace sv
