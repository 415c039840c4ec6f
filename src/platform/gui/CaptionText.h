#pragma once
// A caption as the user reads it: the text of a label, button, menu item or
// group box, or a window's title, without the marker of its underlined letter
// ("&&" read as "&"). Wherever the program takes a control's caption as data
// (a column, a file, a message, a title, a setting or a name) it reads it
// through this, since a window may have marked a letter in it.
#include <QString>

class QObject;

namespace sv::platform {

QString CaptionText(const QObject* holder);

}  // namespace sv::platform
