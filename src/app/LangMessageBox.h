#pragma once
// A message box in the current language: the text is looked up when the box
// is shown, the caption is the product title, buttons and icon follow the kind.
#include "lang/LocalizedMessage.h"
#include "platform/Dialogs.h"

class QWidget;

namespace sv {

platform::DialogAnswer ShowLangMessage(QWidget* owner, const MessageRequest& request);

}  // namespace sv
