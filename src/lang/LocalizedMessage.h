#pragma once
// The text side of a message box: the text in the current language, filled in
// safely, with its caption, buttons and icon. The GUI shows what this yields.
#include "lang/TextKey.h"
#include "platform/TextFormat.h"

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

struct LocalizedMessage {
    std::string caption;  // ProductTitle; a dialog with a caption of its own replaces it
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Information;
};

// Looks the text up at the moment of the call, so a language switch shows in
// the next message at once. With `args` the text is a format
// string, and a translation that does not fit them gives way to the English
// default; without, it is shown as it stands. A `detail` (a file name or path)
// goes on a line of its own below the text.
LocalizedMessage localizeMessage(MessageKind kind, const TextKey& text,
                                 const std::vector<platform::FormatArg>& args = {},
                                 std::string_view detail = {}, const platform::FormatSettings& settings = {});

}  // namespace sv
