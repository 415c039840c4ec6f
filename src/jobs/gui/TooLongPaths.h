#pragma once
// Telling the user about the files and folders a scan passed over because
// their paths are longer than the system can name.
class QWidget;

namespace sv {

// A warning when `count` is above 0; nothing otherwise.
void ReportTooLongPaths(QWidget* owner, int count);

}  // namespace sv
