#pragma once
// Message boxes, common dialogs and modal windows, each behind one function.
// While a ScriptedDialogs object exists, every function answers from its
// script instead of opening a window and records what was asked, so tests
// never block on a modal loop.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

namespace sv::platform {

enum class MessageIcon { Error, Warning, Information, Question };
enum class DialogAnswer { Ok, Yes, No, Cancel };

// An error: OK and the error icon.
void ShowError(QWidget* owner, const QString& caption, const QString& text);
// A warning: OK and the exclamation icon.
void ShowWarning(QWidget* owner, const QString& caption, const QString& text);
// A notice: OK and the information icon.
void ShowInformation(QWidget* owner, const QString& caption, const QString& text);
// A yes-or-no question; true for Yes.
bool AskYesNo(QWidget* owner, const QString& caption, const QString& text,
              MessageIcon icon = MessageIcon::Question);
// The save question: Yes, No and Cancel with the question icon.
DialogAnswer AskYesNoCancel(QWidget* owner, const QString& caption, const QString& text);

// File filters are written the program's way: description and pattern pairs
// separated by '|', several patterns of one pair separated by ';'
// ("Catalogs (*.svl)|*.svl|All files|*.*"). Filter indices count from 1.
QString ToQtFileFilter(const QString& pairs);

struct FileDialogOptions {
    QString title;
    QString filter;     // in the '|' form above
    QString startPath;  // a folder, or a file to preselect
    int filterIndex = 1;
};

struct FileChoice {
    QStringList paths{};
    int filterIndex = 1;  // the filter the user left selected
};

std::optional<FileChoice> ChooseOpenFile(QWidget* owner, const FileDialogOptions& options);
std::optional<FileChoice> ChooseOpenFiles(QWidget* owner, const FileDialogOptions& options);
std::optional<FileChoice> ChooseSaveFile(QWidget* owner, const FileDialogOptions& options);
std::optional<QString> ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder);
std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial);
std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial);
// The printer set-up dialog on `printer`; true when the user confirmed it.
// Scripted: an Ok answer confirms and leaves the printer as the test set it.
bool ChoosePrinter(QWidget* owner, QPrinter& printer);
// Hands an address to the desktop (browser, mail program). Scripted: only
// recorded, with the address as the request's text.
bool OpenUrl(const QString& address);
// Shows a folder in the desktop's file browser (xdg-open). When none can be
// started (xdg-open missing, failing, or finding no program for folders),
// `failed` runs later, from the event loop while `owner` lives, with the
// browser's path. Scripted: recorded with the folder's URL as the text; only
// an Ok reply stands for a browser that showed it.
void OpenFolder(QWidget* owner, const QString& folder, std::function<void(const QString& browser)> failed);
enum class FileManagerRequest { ShowItem, ShowProperties };
// Asks the desktop's file manager (org.freedesktop.FileManager1 on the session
// bus) to show the file selected in its folder, or the file's properties; false
// when no file manager answered. Scripted: recorded with the method name as the
// caption and the file's URL as the text; an Ok reply stands for an answer.
bool AskFileManager(FileManagerRequest request, const QString& path);

// Runs the dialog modally and returns its result code (QDialog::Accepted or
// QDialog::Rejected, or the code it was closed with).
int ShowModal(QDialog* dialog);
// Runs the dialog modally over the window in front, which is in front again
// once the dialog closes, with the keys on the control that had them.
int ExecOverActiveWindow(QDialog& dialog);

enum class DialogKind {
    Error,
    Warning,
    Information,
    YesNo,
    YesNoCancel,
    OpenFile,
    OpenFiles,
    SaveFile,
    Folder,
    Color,
    Font,
    Modal,
    Printer,
    Url,
    FileBrowser,
    FileManager
};

// One request as the scripted backend saw it.
struct DialogRequest {
    DialogKind kind;
    QString caption;  // message caption or dialog title; the window's object name for Modal
    QString text;     // message text, or the filter of a file dialog
    MessageIcon icon = MessageIcon::Information;
    QString startPath;
};

// One scripted reply. A request with no reply left gets the refusing answer
// (Cancel, No, no file, Rejected), so a forgotten script line cannot hang a test.
struct DialogReply {
    DialogAnswer answer = DialogAnswer::Cancel;
    QStringList paths{};
    int filterIndex = 1;
    QColor color{};
    QFont font{};
    int modalResult = 0;
    // Given, it gets the window the request would have shown (a modal window,
    // or the file or folder chooser, made as it would be) before the reply is
    // taken, so that a test can look at it as a person would.
    std::function<void(QDialog&)> whileShown{};
};

class ScriptedDialogs {
  public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void reply(DialogReply answer) { replies_.push_back(std::move(answer)); }
    void replyAnswer(DialogAnswer answer) { replies_.push_back(DialogReply{.answer = answer}); }
    const std::vector<DialogRequest>& asked() const { return asked_; }

    // Used by the dialog functions: records the request and pops the next reply.
    std::optional<DialogReply> take(DialogRequest request);

  private:
    ScriptedDialogs* previous_;
    std::deque<DialogReply> replies_;
    std::vector<DialogRequest> asked_;
};

}  // namespace sv::platform
