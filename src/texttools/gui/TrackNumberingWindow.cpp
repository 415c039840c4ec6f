/*
 * Asks for a start number, a step and leading zeros, then numbers the Track cells of a target
 * window or puts a counter into its template field. One dialog serves three openers: each sets
 * cbOthRun before the modal run, and btnOKClick() picks the target from that box's check state and
 * caption. The target window is looked up only when OK is pressed, so no pointer to it is kept
 * between runs.
 */
#include "texttools/gui/TrackNumberingWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "texttools/TrackNumbering.h"
#include "texttools/gui/TextToolTargetWindow.h"
#include "texttools/gui/ToolDialogParts.h"

namespace sv {

namespace {

// Works as a marker, not as a text to read: btnOKClick() compares the box's caption with it, so no
// translation of cbOthRun may be "1".
const QString FNameTagCaption = QStringLiteral("1");

}  // namespace

TfrmTagTrackNum::TfrmTagTrackNum(QWidget* owner)
    : TForm(owner, "frmTagTrackNum", QStringLiteral("Track numbering"), {380, 260}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeDialogHeading(this, QStringLiteral("Track numbering"),
                                        QStringLiteral("Select numbering parameters")));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* grid = new QGridLayout(options);
    auto* lblBeginNum = new QLabel(QStringLiteral("Start from number:"), options);
    lblBeginNum->setObjectName(QStringLiteral("lblBeginNum"));
    grid->addWidget(lblBeginNum, 0, 0);
    edBeginNum = new NumberField(options, "edBeginNum", "udBeginNum", 0, 32767, 1);
    // The buddy is the inner line edit, because the NumberField around it takes no focus itself.
    lblBeginNum->setBuddy(edBeginNum->edit());
    grid->addWidget(edBeginNum, 0, 1);
    auto* lblStep = new QLabel(QStringLiteral("Numbering step:"), options);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    grid->addWidget(lblStep, 1, 0);
    edStep = new NumberField(options, "edStep", "udStep", 0, 32767, 1);
    lblStep->setBuddy(edStep->edit());
    grid->addWidget(edStep, 1, 1);
    cbZeroAdd = new QCheckBox(QStringLiteral("Add leading zeros to the track number"), options);
    cbZeroAdd->setObjectName(QStringLiteral("cbZeroAdd"));
    cbZeroAdd->setChecked(true);
    grid->addWidget(cbZeroAdd, 2, 0, 1, 2);
    layout->addWidget(options);

    cbOthRun = new QCheckBox(QString::fromLatin1(texts::TrackNum_cbOthRun.english), this);
    cbOthRun->setObjectName(QStringLiteral("cbOthRun"));
    cbOthRun->hide();

    const DialogButtons buttons = AddDialogButtons(this, layout, {"btnOK", QStringLiteral("OK")});
    btnOK = buttons.action;
    btnClose = buttons.close;
    connect(btnOK, &QPushButton::clicked, this, &TfrmTagTrackNum::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmTagTrackNum::btnCloseClick);
}

void TfrmTagTrackNum::ShowForTagEditor() {
    cbOthRun->setChecked(false);
    platform::ShowModal(this);
}

// The marker caption lasts for the modal run only. Putting the translated text back matters to
// ShowForTagFName(), which checks the same box and relies on its caption being anything but "1".
void TfrmTagTrackNum::ShowForFNameTag() {
    cbOthRun->setChecked(true);
    cbOthRun->setText(FNameTagCaption);
    platform::ShowModal(this);
    cbOthRun->setText(Translated(texts::TrackNum_cbOthRun));
    cbOthRun->setChecked(false);
}

void TfrmTagTrackNum::ShowForTagFName() {
    cbOthRun->setChecked(true);
    platform::ShowModal(this);
    cbOthRun->setChecked(false);
}

// The mode box keeps its target until a run succeeded: a field that holds no
// number leaves the dialog open for the same window, not for the tag editor.
void TfrmTagTrackNum::btnOKClick() {
    // This local hides the method done() inside the function; accept() still reaches that
    // override.
    bool done = false;
    if (!cbOthRun->isChecked())
        done = NumberTracks(ttTagEditor);
    else if (platform::CaptionText(cbOthRun) == FNameTagCaption)
        done = NumberTracks(ttFNameTag);
    else
        done = AddCounter();
    if (done)
        accept();
}

void TfrmTagTrackNum::btnCloseClick() {
    reject();
}

// Returns false only when a field holds no number, which keeps the dialog open. Both fields are
// read before a cell is written, so a bad step leaves the grid untouched. A target without a
// window or grid counts as finished, and the dialog closes.
bool TfrmTagTrackNum::NumberTracks(int target) {
    const std::optional<long long> start = edBeginNum->value(this);
    if (!start)
        return false;
    const std::optional<long long> step = edStep->value(this);
    if (!step)
        return false;
    int trackColumn = 0;
    TextToolTargetWindow* window = TextToolTargetWindowOf(target);
    if (platform::StringGrid* grid = window ? window->TrackNumberGrid(trackColumn) : nullptr)
        NumberTrackCells(*grid, trackColumn, *start, *step, cbZeroAdd->isChecked());
    return true;
}

// Passes the field texts on as typed, without value() and its message. Every path returns true, so
// OK closes the dialog here.
bool TfrmTagTrackNum::AddCounter() {
    TextToolTargetWindow* window = TextToolTargetWindowOf(ttTagFName);
    QLineEdit* edit = window ? window->CounterTemplateEdit() : nullptr;
    if (!edit)
        return true;
    const std::string counter = CounterText(platform::toStdString(edBeginNum->text()),
                                            platform::toStdString(edStep->text()), cbZeroAdd->isChecked());
    const QString text = edit->text();
    // An empty template needs its own test, since its empty selection would equal the text. With
    // "cd" selected in "abcdef" the caret is 2, the start of the selection, whichever way it was
    // made; with all of it selected the caret is 0 and allSelected is true.
    const bool allSelected = !text.isEmpty() && edit->selectedText() == text;
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // setText() drops the selection and moves the cursor, so both had to be read before it.
    edit->setText(
        platform::toQString(AddCounterToTemplate(platform::toStdString(text), caret, allSelected, counter)));
    return true;
}

// However the dialog closes, the next opening numbers the tag editor unless its opener says otherwise.
void TfrmTagTrackNum::done(int result) {
    // QDialog's accept() and reject() both pass through done(), so this one reset covers OK and
    // Close.
    cbOthRun->setChecked(false);
    TForm::done(result);
}

}  // namespace sv
