/*
 * Puts translated captions on whichever standard buttons a dialog's button box or a message box
 * holds. Both overloads go through one template and one table, so a button added to the table is
 * served in both. Captions are looked up at each call, so a later language change needs another
 * call.
 */
#include "platform/gui/StandardButtons.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"

namespace sv::platform {

namespace {

struct StandardButtonText {
    QDialogButtonBox::StandardButton button;
    const TextKey& text;
};

const StandardButtonText kButtons[] = {
    {QDialogButtonBox::Ok, texts::ButtonOk},       {QDialogButtonBox::Cancel, texts::ButtonCancel},
    {QDialogButtonBox::Yes, texts::ButtonYes},     {QDialogButtonBox::No, texts::ButtonNo},
    {QDialogButtonBox::Close, texts::ButtonClose},
};

template <typename Box, typename Which>
void Title(Box& box) {
    // Qt gives both StandardButton enums the same values, which the cast relies on; a button the
    // box lacks comes back null and is skipped.
    for (const StandardButtonText& entry : kButtons)
        if (QAbstractButton* button = box.button(static_cast<Which>(entry.button)))
            button->setText(toQString(Text(entry.text)));
}

}  // namespace

void TitleStandardButtons(QDialogButtonBox& buttons) {
    Title<QDialogButtonBox, QDialogButtonBox::StandardButton>(buttons);
}

void TitleStandardButtons(QMessageBox& box) {
    Title<QMessageBox, QMessageBox::StandardButton>(box);
}

}  // namespace sv::platform
