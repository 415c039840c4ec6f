/*
 * Builds a small dialog that takes a typed time and moves the targeted player there. Prepare fills
 * the fields from the position label's text before the window is shown, and showEvent then puts
 * the cursor in the time box. Enter and the OK button both end in btnOKClick, which turns the text
 * into seconds, seeks through the global BuiltInPlayer, redraws the position and closes with
 * accept; Cancel closes with reject and touches nothing.
 */
#include "player/gui/JumpToTime.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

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
    registerTexts();
    // The language rows address the widgets by these strings, so a name changed here must change
    // there too. They are set before applyTexts runs at the end of the constructor.
    const std::pair<QWidget*, const char*> named[] = {
        {lblCaption, "lblCaption"},   {lblCaptionExt, "lblCaptionExt"},
        {gbOptions, "gbOptions"},     {lblMinSecCapt, "lblMinSecCapt"},
        {edTime, "edTime"},           {lblTrackLenCapt, "lblTrackLenCapt"},
        {lblTrackLen, "lblTrackLen"}, {btnOK, "btnOK"},
        {btnCancel, "btnCancel"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont heading = lblCaption->font();
    heading.setBold(true);
    lblCaption->setFont(heading);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(lblCaptionExt);
    auto* fields = new QGridLayout(gbOptions);
    // The track length stands 8 pixels right of the wider caption.
    fields->setHorizontalSpacing(8);
    // The time box is called by its caption, not by the group's title.
    lblMinSecCapt->setBuddy(edTime);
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
    // Enter anywhere acts as OK (keyPressEvent), Esc as Cancel.
    btnOK->setAutoDefault(false);
    // An auto-default button with the focus would take Enter for itself, so Enter on Cancel would
    // cancel instead of reaching keyPressEvent.
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmJumpToTime::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmJumpToTime::btnCancelClick);
    applyTexts();
}

// Splits at the first slash. A label without one, such as "0:42", goes whole into the time box and
// leaves the track length empty.
void TfrmJumpToTime::Prepare(const QString& positionLabel) {
    const qsizetype slash = positionLabel.indexOf(QLatin1Char('/'));
    edTime->setText(slash < 0 ? positionLabel : positionLabel.left(slash));
    lblTrackLen->setText(slash < 0 ? QString() : positionLabel.mid(slash + 1));
    edTime->selectAll();
}

void TfrmJumpToTime::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    edTime->setFocus();
}

// The time box passes Enter on after handling it, so it arrives here like Enter from elsewhere in
// the window. Return is the main key, Enter the one on the keypad; other keys, Esc among them, go
// to the base class.
void TfrmJumpToTime::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOKClick();
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmJumpToTime::btnOKClick() {
    if (TPlayer* player = BuiltInPlayer) {
        // The track length is needed for times counted from the end: with a length of 200 seconds,
        // "-0:20" means second 180.
        const int64_t target =
            JumpToTimeSeconds(platform::toStdString(edTime->text()), player->TargetLength());
        player->SeekTarget(target);
        // The built-in player holds its own position, so that is read back after the seek. For
        // another target the requested time itself is shown.
        if (player->Target() == ptBuiltIn)
            player->ShowPlayerPosition(player->trackPosition(), player->trackMax());
        else
            player->ShowPlayerPosition(target, player->TargetLength());
    }
    // The window closes even when there is no player to move.
    accept();
}

void TfrmJumpToTime::btnCancelClick() {
    reject();
}

}  // namespace sv
