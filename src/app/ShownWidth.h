#pragma once
// A side pane's width as the user left it, kept while the pane is hidden too.
class QWidget;

namespace sv {

// Keeps `width` at the pane's width while the pane is shown: a hidden pane has
// no width of its own, and the user's is the one to keep.
void KeepShownWidth(QWidget* pane, int& width);

}  // namespace sv
