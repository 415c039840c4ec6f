#include "platform/gui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/gui/Mnemonics.h"
#include "platform/gui/StandardButtons.h"

namespace sv::platform {

namespace {

ScriptedDialogs* activeScript = nullptr;

// While a dialog is open over a window, the control that had the keys in it;
// once the dialog is gone, that window is brought to the front again and the
// control gets the keys back. Qt leaves the front to the window manager, and
// a pop-up of the dialog may outlive it (the list of its path completer, when
// Return took the path typed), holding the keyboard: no window was then in
// front, and the keys reached nothing and a screen reader heard nothing.
class FocusReturn {
  public:
    explicit FocusReturn(QWidget* owner)
        : window_(owner ? owner->window() : QApplication::activeWindow()),
          control_(window_ ? window_->focusWidget() : nullptr),
          popupBefore_(QApplication::activePopupWidget()) {}
    ~FocusReturn() {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            if (popup == popupBefore_)
                break;
            popup->close();
        }
        if (!window_ || !window_->isVisible())
            return;
        if (QApplication::activeWindow() != window_) {
            window_->activateWindow();
            // The window system may have given it the keys while the pop-up
            // held them, and then tells of no change.
            if (!QApplication::activeWindow())
                QApplication::setActiveWindow(window_);
        }
        if (control_ && control_->window() == window_ && control_->isVisible() && control_->isEnabled())
            control_->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> control_;
    QPointer<QWidget> popupBefore_;
};

// Shows `dialog` over `owner` until it closes, or hands it to the script's
// look at it; the focus comes back to the owner's control either way.
int RunOverOwner(QWidget* owner, QDialog& dialog, const std::function<void(QDialog&)>& whileShown = {}) {
    const FocusReturn focus(owner);
    if (whileShown) {
        whileShown(dialog);
        return dialog.result();
    }
    return dialog.exec();
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

DialogAnswer RunMessageBox(QWidget* owner, DialogKind kind, MessageIcon icon, const QString& caption,
                           const QString& text, QMessageBox::StandardButtons buttons) {
    if (activeScript) {
        auto reply = activeScript->take({kind, caption, text, icon, {}});
        if (reply)
            return reply->answer;
        return buttons.testFlag(QMessageBox::Cancel) ? DialogAnswer::Cancel
               : buttons.testFlag(QMessageBox::No)   ? DialogAnswer::No
                                                     : DialogAnswer::Ok;
    }
    QMessageBox box(ToQtIcon(icon), caption, text, buttons, owner);
    TitleStandardButtons(box);
    switch (RunOverOwner(owner, box)) {
        case QMessageBox::Yes:
            return DialogAnswer::Yes;
        case QMessageBox::No:
            return DialogAnswer::No;
        case QMessageBox::Cancel:
            return DialogAnswer::Cancel;
        default:
            return DialogAnswer::Ok;
    }
}

// The program's filters count from 1; Qt names the selected filter by its text.
QString QtFilterAt(const QString& pairs, int index) {
    const QStringList filters = ToQtFileFilter(pairs).split(QStringLiteral(";;"));
    if (index < 1 || index > filters.size())
        return {};
    return filters[index - 1];
}

int IndexOfQtFilter(const QString& pairs, const QString& selected) {
    const int found = static_cast<int>(ToQtFileFilter(pairs).split(QStringLiteral(";;")).indexOf(selected));
    return found < 0 ? 1 : found + 1;
}

// The toolkit's own chooser labels its drop-down lists without making the
// labels their captions, so a screen reader would find them unnamed.
void CaptionChooserLists(QFileDialog& dialog) {
    const std::pair<const char*, const char*> captions[] = {{"lookInLabel", "lookInCombo"},
                                                            {"fileTypeLabel", "fileTypeCombo"},
                                                            {"fileNameLabel", "fileNameEdit"}};
    for (const auto& [labelName, boxName] : captions) {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(labelName));
        auto* box = dialog.findChild<QWidget*>(QString::fromLatin1(boxName));
        if (label && box && !label->buddy())
            label->setBuddy(box);
    }
}

// Shows the chooser, or hands it to the script's reply; the paths chosen.
std::optional<QStringList> RunChooser(QWidget* owner, QFileDialog& dialog,
                                      const std::optional<DialogReply>& reply) {
    CaptionChooserLists(dialog);
    if (reply) {
        RunOverOwner(owner, dialog, reply->whileShown);
        return reply->paths.isEmpty() ? std::nullopt : std::optional(reply->paths);
    }
    if (RunOverOwner(owner, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

// What the script says to a request for a chooser.
struct ScriptedChoice {
    bool scripted = false;
    std::optional<DialogReply> reply;
    // The reply stands for the chooser, which is not made; one that asks to
    // see it gets it made.
    bool answersAlone() const { return scripted && !(reply && reply->whileShown); }
};

ScriptedChoice AskScript(DialogRequest request) {
    if (!activeScript)
        return {};
    return {true, activeScript->take(std::move(request))};
}

std::optional<FileChoice> RunFileDialog(QWidget* owner, DialogKind kind, const FileDialogOptions& options) {
    const ScriptedChoice script = AskScript({kind, options.title, options.filter, {}, options.startPath});
    const std::optional<DialogReply>& reply = script.reply;
    if (script.answersAlone()) {
        if (!reply || reply->paths.isEmpty())
            return std::nullopt;
        return FileChoice{reply->paths, reply->filterIndex};
    }
    QFileDialog dialog(owner, options.title, options.startPath, ToQtFileFilter(options.filter));
    dialog.setFileMode(kind == DialogKind::OpenFiles  ? QFileDialog::ExistingFiles
                       : kind == DialogKind::SaveFile ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    dialog.setAcceptMode(kind == DialogKind::SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (const QString preset = QtFilterAt(options.filter, options.filterIndex); !preset.isEmpty())
        dialog.selectNameFilter(preset);
    const std::optional<QStringList> paths = RunChooser(owner, dialog, reply);
    if (!paths)
        return std::nullopt;
    return FileChoice{
        *paths, reply ? reply->filterIndex : IndexOfQtFilter(options.filter, dialog.selectedNameFilter())};
}

}  // namespace

void ShowError(QWidget* owner, const QString& caption, const QString& text) {
    RunMessageBox(owner, DialogKind::Error, MessageIcon::Error, caption, text, QMessageBox::Ok);
}

void ShowWarning(QWidget* owner, const QString& caption, const QString& text) {
    RunMessageBox(owner, DialogKind::Warning, MessageIcon::Warning, caption, text, QMessageBox::Ok);
}

void ShowInformation(QWidget* owner, const QString& caption, const QString& text) {
    RunMessageBox(owner, DialogKind::Information, MessageIcon::Information, caption, text, QMessageBox::Ok);
}

bool AskYesNo(QWidget* owner, const QString& caption, const QString& text, MessageIcon icon) {
    return RunMessageBox(owner, DialogKind::YesNo, icon, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           DialogAnswer::Yes;
}

DialogAnswer AskYesNoCancel(QWidget* owner, const QString& caption, const QString& text) {
    return RunMessageBox(owner, DialogKind::YesNoCancel, MessageIcon::Question, caption, text,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QString ToQtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<FileChoice> ChooseOpenFile(QWidget* owner, const FileDialogOptions& options) {
    return RunFileDialog(owner, DialogKind::OpenFile, options);
}

std::optional<FileChoice> ChooseOpenFiles(QWidget* owner, const FileDialogOptions& options) {
    return RunFileDialog(owner, DialogKind::OpenFiles, options);
}

std::optional<FileChoice> ChooseSaveFile(QWidget* owner, const FileDialogOptions& options) {
    return RunFileDialog(owner, DialogKind::SaveFile, options);
}

std::optional<QString> ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder) {
    const ScriptedChoice script = AskScript({DialogKind::Folder, title, {}, {}, startFolder});
    const std::optional<DialogReply>& reply = script.reply;
    if (script.answersAlone()) {
        if (!reply || reply->paths.isEmpty())
            return std::nullopt;
        return reply->paths.front();
    }
    QFileDialog dialog(owner, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const std::optional<QStringList> folders = RunChooser(owner, dialog, reply);
    if (!folders || folders->front().isEmpty())
        return std::nullopt;
    return folders->front();
}

std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial) {
    if (activeScript) {
        auto reply = activeScript->take({DialogKind::Color, {}, {}, {}, {}});
        if (!reply || !reply->color.isValid())
            return std::nullopt;
        return reply->color;
    }
    QColorDialog dialog(initial, owner);
    if (RunOverOwner(owner, dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) {
    if (activeScript) {
        auto reply = activeScript->take({DialogKind::Font, {}, {}, {}, {}});
        if (!reply || reply->answer != DialogAnswer::Ok)
            return std::nullopt;
        return reply->font;
    }
    QFontDialog dialog(initial, owner);
    if (RunOverOwner(owner, dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

bool ChoosePrinter(QWidget* owner, QPrinter& printer) {
    if (activeScript) {
        auto reply = activeScript->take({DialogKind::Printer, {}, {}, {}, {}});
        return reply && reply->answer == DialogAnswer::Ok;
    }
    QPrintDialog dialog(&printer, owner);
    return RunOverOwner(owner, dialog) == QDialog::Accepted;
}

bool OpenUrl(const QString& address) {
    if (activeScript) {
        activeScript->take({DialogKind::Url, {}, address, {}, {}});
        return true;
    }
    return QDesktopServices::openUrl(QUrl(address));
}

void OpenFolder(QWidget* owner, const QString& folder, std::function<void(const QString& browser)> failed) {
    const QString url = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    const QPointer<QWidget> guard(owner);
    const auto report = [guard, failed = std::move(failed)](const QString& browser) {
        QTimer::singleShot(0, guard.data(), [guard, failed, browser] {
            if (guard)
                failed(browser);
        });
    };
    const QString launcher = QStringLiteral("xdg-open");
    if (activeScript) {
        auto reply = activeScript->take({DialogKind::FileBrowser, {}, url, {}, {}});
        if (!reply || reply->answer != DialogAnswer::Ok)
            report(launcher);
        return;
    }
    const QString browser = QStandardPaths::findExecutable(launcher);
    if (browser.isEmpty()) {
        report(launcher);
        return;
    }
    // xdg-open tells only by its exit status that it found no program for
    // folders; it may also run as long as the program it started, so it is
    // never waited for.
    auto* process = new QProcess;
    // The browser it starts may outlive this program: it must not write into our pipes.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report, browser](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             report(browser);
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, report, browser](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             report(browser);
                         process->deleteLater();
                     });
    process->start(browser, {url});
}

bool AskFileManager(FileManagerRequest request, const QString& path) {
    const QString method = request == FileManagerRequest::ShowItem ? QStringLiteral("ShowItems")
                                                                   : QStringLiteral("ShowItemProperties");
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    if (activeScript) {
        auto reply = activeScript->take({DialogKind::FileManager, method, uri, {}, {}});
        return reply && reply->answer == DialogAnswer::Ok;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList{uri} << QString();
    // A desktop without a file manager service answers at once with an error;
    // the wait is for one that has to start first.
    constexpr int AnswerTimeoutMs = 5000;
    return bus.call(call, QDBus::Block, AnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

int ShowModal(QDialog* dialog) {
    // A window made for the moment, such as the print options, is one of the program's too.
    KeepMnemonics(dialog);
    if (activeScript) {
        auto reply = activeScript->take({DialogKind::Modal, dialog->objectName(), {}, {}, {}});
        if (reply && reply->whileShown)
            RunOverOwner(dialog->parentWidget(), *dialog, reply->whileShown);
        return reply ? reply->modalResult : QDialog::Rejected;
    }
    return RunOverOwner(dialog->parentWidget(), *dialog);
}

int ExecOverActiveWindow(QDialog& dialog) {
    return RunOverOwner(nullptr, dialog);
}

ScriptedDialogs::ScriptedDialogs() : previous_(activeScript) {
    activeScript = this;
}

ScriptedDialogs::~ScriptedDialogs() {
    activeScript = previous_;
}

std::optional<DialogReply> ScriptedDialogs::take(DialogRequest request) {
    asked_.push_back(std::move(request));
    if (replies_.empty())
        return std::nullopt;
    DialogReply next = std::move(replies_.front());
    replies_.pop_front();
    return next;
}

}  // namespace sv::platform
