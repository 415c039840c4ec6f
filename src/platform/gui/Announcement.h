#pragma once
// What a window tells a screen reader without moving the focus: the outcome of
// work that ran while the user waited ("Got Tags from 292 Files"). A screen
// reader speaks a notification as it shows, wherever the focus is.
#include <QString>

class QWidget;

namespace sv::platform {

// Tells `text` as a notification of `window`.
void Announce(QWidget* window, const QString& text);

}  // namespace sv::platform
