#pragma once
// The file's properties in a small window of ours, for desktops whose file
// manager does not show them on request.
#include <string>

class QWidget;

namespace sv {

void ShowFileProperties(QWidget* owner, const std::string& path);
// The desktop's file manager shows the file's properties; without one, our
// window does. Nothing for a path that names no file.
void ShowPropertiesOfFile(QWidget* owner, const std::string& path);

}  // namespace sv
