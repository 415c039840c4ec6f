/*
 * Lays out a fixed-size dialog for typing a time, gives it its texts and carries out the jump.
 * Prepare takes the label's time and length apart before the window is shown; OK, or Enter in the
 * time box, converts the text to seconds, sends the seek to the targeted player and shows the new
 * position. The player is reached through the global BuiltInPlayer, and without one OK merely
 * closes the window.
 */
#include "player/gui/Jumptotime.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/Lang.h"
#include "platform/gui/QtText.h"
#include "player/PlayerBars.h"
#include "player/gui/Player.h"

namespace sv {

using platform::toQString;

TfrmJumpToTime::TfrmJumpToTime(QWidget* owner)
    : TForm(owner, "frmJumpToTime", QStringLiteral("Jump to time"), {300, 150}),
      lblCaption(new QLabel(this)),
      lblCaptionExt(new QLabel(this)),
      gbOptions(new QGroupBox(this)),
      lblMinSecCapt(new QLabel(gbOptions)),
      edTime(new QLineEdit(QStringLiteral("0:00"), gbOptions)),
      lblTrackLenCapt(new QLabel(gbOptions)),
      lblTrackLen(new QLabel(QStringLiteral("00:00"), gbOptions)),
      btnOK(new QPushButton(QStringLiteral("OK"), this)),
      btnCancel(new QPushButton(this)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The label's own font is copied and made bold, so family and size stay as they were.
    QFont heading = lblCaption->font();
    heading.setBold(true);
    lblCaption->setFont(heading);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(lblCaptionExt);
    auto* fields = new QGridLayout(gbOptions);
    fields->addWidget(lblMinSecCapt, 0, 0);
    fields->addWidget(edTime, 0, 1);
    fields->addWidget(lblTrackLenCapt, 1, 0);
    fields->addWidget(lblTrackLen, 1, 1);
    layout->addWidget(gbOptions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Enter in the time acts as OK, Esc as Cancel.
    btnOK->setAutoDefault(false);
    // With auto-default off on both buttons, Enter in the time box does not also press one of
    // them; its returnPressed signal alone starts the jump.
    btnCancel->setAutoDefault(false);
    connect(edTime, &QLineEdit::returnPressed, this, &TfrmJumpToTime::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmJumpToTime::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmJumpToTime::btnCancelClick);
    // Comes last because it writes into widgets that must all exist by then.
    ApplyLanguage();
}

// Looks each text up by section and number, handing the English wording along. The OK button is
// not among them and keeps the text given in the constructor.
void TfrmJumpToTime::ApplyLanguage() {
    setWindowTitle(toQString(LangText("JumpToTime", "1", "Jump to time")));
    // The heading repeats the window title, so the title has to be set first.
    lblCaption->setText(windowTitle());
    lblCaptionExt->setText(toQString(LangText("JumpToTime", "6", "Enter the desired time")));
    gbOptions->setTitle(toQString(LangText("JumpToTime", "2", "Options")));
    lblMinSecCapt->setText(toQString(LangText("JumpToTime", "3", "Jump to (mm:ss):")));
    lblTrackLenCapt->setText(toQString(LangText("JumpToTime", "4", "Current track length:")));
    btnCancel->setText(toQString(LangText("JumpToTime", "5", "Cancel")));
}

// With "01:05/03:20" the time becomes "01:05" and the length "03:20". Without a slash the whole
// label is the time and the length is blank.
void TfrmJumpToTime::Prepare(const QString& positionLabel) {
    const qsizetype slash = positionLabel.indexOf(QLatin1Char('/'));
    edTime->setText(slash < 0 ? positionLabel : positionLabel.left(slash));
    lblTrackLen->setText(slash < 0 ? QString() : positionLabel.mid(slash + 1));
    // Selected text is replaced by the first key typed.
    edTime->selectAll();
}

void TfrmJumpToTime::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    edTime->setFocus();
}

void TfrmJumpToTime::btnOKClick() {
    if (TPlayer* player = BuiltInPlayer) {
        // The length goes along because a time with a leading minus is counted back from the end
        // of the track.
        const int64_t target =
            JumpToTimeSeconds(platform::toStdString(edTime->text()), player->TargetLength());
        player->SeekTarget(target);
        // The built-in player is asked where it now stands; for an outside one the requested
        // second is shown.
        if (player->Target() == ptBuiltIn)
            player->ShowPlayerPosition(player->trackPosition(), player->trackMax());
        else
            player->ShowPlayerPosition(target, player->TargetLength());
    }
    accept();
}

void TfrmJumpToTime::btnCancelClick() {
    reject();
}

}  // namespace sv
