/*
 * Tries the holder's possible types in turn and returns the caption of the first that fits,
 * without the mnemonic marker where one applies.
 */
#include "platform/gui/CaptionText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "platform/gui/MnemonicChoice.h"

namespace sv::platform {

QString CaptionText(const QObject* holder) {
    if (const auto* action = qobject_cast<const QAction*>(holder))
        return WithoutMnemonic(action->text());
    if (const auto* menu = qobject_cast<const QMenu*>(holder))
        return WithoutMnemonic(menu->title());
    if (const auto* button = qobject_cast<const QAbstractButton*>(holder))
        return WithoutMnemonic(button->text());
    // A label without a box shows its text as it is, ampersands included.
    if (const auto* label = qobject_cast<const QLabel*>(holder))
        return label->buddy() ? WithoutMnemonic(label->text()) : label->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(holder))
        return WithoutMnemonic(box->title());
    // Has to come last: menus, buttons, labels and group boxes are widgets too, and here would
    // give their window title.
    if (const auto* widget = qobject_cast<const QWidget*>(holder))
        return widget->windowTitle();
    // A null holder ends here too, since qobject_cast gives null for it.
    return {};
}

}  // namespace sv::platform
