#include "lang/LocalizedMessage.h"

#include "lang/Lang.h"
#include "lang/TextKey.h"
#include "platform/ProductTitle.h"

namespace sv {
namespace {

struct KindLayout {
    MessageButtons buttons;
    MessageIcon icon;
};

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

LocalizedMessage localizeMessage(MessageKind kind, std::string_view section, std::string_view key,
                                 std::string_view englishDefault,
                                 const std::vector<platform::FormatArg>& args, std::string_view detail,
                                 const platform::FormatSettings& settings) {
    std::string text = LangText(section, key, englishDefault);
    if (!args.empty())
        text = platform::formatLocalized(CheckedFormat(text, englishDefault), englishDefault, args, settings);
    const KindLayout layout = layoutOf(kind);
    return LocalizedMessage{std::string(ProductTitle), withDetailLine(std::move(text), detail),
                            layout.buttons, layout.icon};
}

}  // namespace sv
