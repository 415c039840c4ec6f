#pragma once
// The text side of a message box: the text in the current language, filled in
// safely, with its caption, buttons and icon. The GUI shows what this yields.
#include "platform/Format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { Error, Warning, Information, Question };

// The kinds of message the program shows; each fixes buttons and icon.
enum class MessageKind {
    Error,                // OK, error icon
    Warning,              // OK, exclamation icon
    Information,          // OK, information icon
    Question,             // Yes and No, question icon
    WarningQuestion,      // Yes and No, exclamation icon
    InformationQuestion,  // Yes and No, information icon
    SaveQuestion,         // Yes, No and Cancel, question icon
};

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    std::string_view section;
    std::string_view key;
    std::string_view englishDefault;
    // When given, the text is a format string filled with these; a translation
    // that does not fit them gives way to the English default.
    std::vector<platform::FormatArg> args;
    // A file name or path shown on its own line below the text.
    std::string_view detail;
    // The box's own caption where a dialog uses one ("" for none); otherwise
    // ProductTitle.
    std::optional<std::string_view> caption;
};

struct LocalizedMessage {
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Information;
};

// Looks the text up with LangText at the moment of the call, so a language
// switch shows in the next message at once.
LocalizedMessage localizeMessage(const MessageRequest& request,
                                 const platform::FormatSettings& settings = {});

}  // namespace sv
