/*
 * Looks the message up anew on each call, then chooses a dialog in two steps. The buttons decide
 * first: both question forms return the user's answer at once. Only a message with an Ok button
 * reaches the second switch, where the icon picks the dialog.
 */
#include "app/LangMessageBox.h"

#include <QLocale>

#include "platform/gui/QtText.h"

namespace sv {

namespace {

platform::MessageIcon ToDialogIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return platform::MessageIcon::Error;
        case MessageIcon::Warning:
            return platform::MessageIcon::Warning;
        case MessageIcon::Question:
            return platform::MessageIcon::Question;
        case MessageIcon::Information:
            break;
    }
    // Information shares this return with any value outside the enumerators.
    return platform::MessageIcon::Information;
}

}  // namespace

platform::DialogAnswer ShowLangMessage(QWidget* owner, MessageKind kind, const TextKey& text,
                                       const std::vector<platform::FormatArg>& args,
                                       std::string_view detail) {
    const platform::FormatSettings format{platform::toStdString(QLocale().decimalPoint())};
    const LocalizedMessage message = localizeMessage(kind, text, args, detail, format);
    const QString caption = platform::toQString(message.caption);
    const QString shown = platform::toQString(message.text);
    switch (message.buttons) {
        // AskYesNoCancel is given no icon, so message.icon has no effect here.
        case MessageButtons::YesNoCancel:
            return platform::AskYesNoCancel(owner, caption, shown);
        case MessageButtons::YesNo:
            // Whatever AskYesNo reports as false becomes No, so this form never returns Cancel.
            return platform::AskYesNo(owner, caption, shown, ToDialogIcon(message.icon))
                       ? platform::DialogAnswer::Yes
                       : platform::DialogAnswer::No;
        case MessageButtons::Ok:
            break;
    }
    switch (message.icon) {
        case MessageIcon::Error:
            platform::ShowError(owner, caption, shown);
            break;
        case MessageIcon::Warning:
            platform::ShowWarning(owner, caption, shown);
            break;
        // A Question icon with only an Ok button also lands here and is shown as information.
        default:
            platform::ShowInformation(owner, caption, shown);
            break;
    }
    return platform::DialogAnswer::Ok;
}

}  // namespace sv
