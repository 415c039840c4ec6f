#pragma once
// The file's properties in a small window of ours, for desktops whose file
// manager does not show them on request.
#include <string>

class QWidget;

namespace sv {

void ShowFileProperties(QWidget* owner, const std::string& path);

// The file manager's properties of the file, or our own window when the
// desktop has no file manager to ask.
void ShowPropertiesOf(QWidget* owner, const std::string& path);

}  // namespace sv
