/*
 * Shows a hint on selecting files and then leads to the CD-database dialog. OpenCddbDialog decides
 * by the checkbox whether the hint appears; when it does, OK or Esc closes it and opens the
 * dialog. Both global window pointers have to be set before that.
 */
#include "cddb/gui/CddbHint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "cddb/gui/CdDatabase.h"
#include "cddb/gui/CddbHintSettingRows.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

TfrmCDDBHint::TfrmCDDBHint(QWidget* owner)
    : TForm(owner, "frmCDDBHint", QStringLiteral("FreeDB Hint"), {420, 220}) {
    registerTexts();
    auto* AdvPanelMain = new QFrame(this);
    AdvPanelMain->setObjectName(QStringLiteral("AdvPanelMain"));
    Image = new QLabel(AdvPanelMain);
    Image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image->setAlignment(Qt::AlignTop);
    // The built-in English text stands here until applyTexts replaces it.
    lblHint = new QLabel(platform::toQString(std::string(texts::CddbHint.english)), AdvPanelMain);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    auto* Bevel = new QFrame(AdvPanelMain);
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    cbDontShow = new QCheckBox(QStringLiteral("Don't show this message again"), AdvPanelMain);
    cbDontShow->setObjectName(QStringLiteral("cbDontShow"));
    btnOK = new QPushButton(QStringLiteral("OK"), AdvPanelMain);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    auto* hint = new QHBoxLayout;
    hint->addWidget(Image);
    hint->addWidget(lblHint, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbDontShow, 1);
    bottom->addWidget(btnOK);
    auto* panel = new QVBoxLayout(AdvPanelMain);
    panel->addLayout(hint, 1);
    panel->addWidget(Bevel);
    panel->addLayout(bottom);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(AdvPanelMain);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // The binding takes the checkbox pointer from this window, so it is registered after the
    // controls exist.
    RegisterCddbHintSettings(*this);
}

// The hint is modal and is closed first; while open it would block input to the dialog shown next.
void TfrmCDDBHint::btnOKClick() {
    accept();
    frmCDDB->show();
}

void TfrmCDDBHint::keyPressEvent(QKeyEvent* event) {
    // The base dialog's handling of Esc would close the hint without going on. Esc with a modifier
    // key is still left to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnOKClick();
        return;
    }
    TForm::keyPressEvent(event);
}

// In the modal branch nothing more is done here, because btnOKClick shows the dialog itself.
void OpenCddbDialog() {
    if (frmCDDBHint->cbDontShow->isChecked())
        frmCDDB->show();
    else
        platform::ShowModal(frmCDDBHint);
}

}  // namespace sv
