#pragma once
// A message box in the current language: the text is looked up when the box
// is shown, the caption is the product title, buttons and icon follow the kind.
#include "lang/LocalizedMessage.h"
#include "platform/gui/Dialogs.h"

class QWidget;

namespace sv {

// With `args` the text is a format string; a `detail` goes on its own line below.
platform::DialogAnswer ShowLangMessage(QWidget* owner, MessageKind kind, const TextKey& text,
                                       const std::vector<platform::FormatArg>& args = {},
                                       std::string_view detail = {});

}  // namespace sv
