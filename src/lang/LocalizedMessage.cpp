/*
 * Builds the title, text, buttons and icon of a message box from a message kind and a text key,
 * without showing anything. The text is looked up, filled with its arguments if there are any, and
 * then given the detail line, while the kind alone decides the buttons and the icon.
 */
#include "lang/LocalizedMessage.h"

#include "platform/ProductTitle.h"

namespace sv {
namespace {

struct KindLayout {
    MessageButtons buttons;
    MessageIcon icon;
};

// The two sides are chosen apart: WarningQuestion has the icon of Warning but the buttons of
// Question, and only SaveQuestion offers Cancel.
KindLayout layoutOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return {MessageButtons::Ok, MessageIcon::Error};
        case MessageKind::Warning:
            return {MessageButtons::Ok, MessageIcon::Warning};
        case MessageKind::Information:
            return {MessageButtons::Ok, MessageIcon::Information};
        case MessageKind::Question:
            return {MessageButtons::YesNo, MessageIcon::Question};
        case MessageKind::WarningQuestion:
            return {MessageButtons::YesNo, MessageIcon::Warning};
        case MessageKind::InformationQuestion:
            return {MessageButtons::YesNo, MessageIcon::Information};
        case MessageKind::SaveQuestion:
            return {MessageButtons::YesNoCancel, MessageIcon::Question};
    }
    // Reached only by a value that is none of the named kinds. With no default case, a compiler
    // can warn when a new kind is not handled above.
    return {MessageButtons::Ok, MessageIcon::Information};
}

// Puts `detail` on a line of its own; a text that already ends with a line
// break (as English defaults written for this do) gets no second one.
std::string withDetailLine(std::string text, std::string_view detail) {
    if (detail.empty())
        return text;
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text += detail;
    return text;
}

}  // namespace

LocalizedMessage localizeMessage(MessageKind kind, const TextKey& text,
                                 const std::vector<platform::FormatArg>& args, std::string_view detail,
                                 const platform::FormatSettings& settings) {
    std::string shown = Text(text);
    // Without arguments the text skips formatting and is shown as it stands. The English text goes
    // along as the pattern the translation is checked against.
    if (!args.empty())
        shown = platform::formatLocalized(CheckedFormat(shown, text.english), text.english, args, settings);
    const KindLayout layout = layoutOf(kind);
    // The detail joins after the formatting, so format characters in it, as a file name may hold,
    // are shown as they are.
    return LocalizedMessage{std::string(ProductTitle), withDetailLine(std::move(shown), detail),
                            layout.buttons, layout.icon};
}

}  // namespace sv
