#pragma once
// Explore: a file shown in its folder by the desktop's file manager.
#include <string>

class QWidget;

namespace sv {

// The file manager shows the file selected in its folder; without one, the
// folder opens in the desktop's file browser. A missing file, and a browser
// that cannot be started, are reported as "File '%s' Not Found".
void ExploreFile(QWidget* owner, const std::string& path);

}  // namespace sv
