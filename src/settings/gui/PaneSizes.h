#pragma once
// Stored pane sizes put back on a splitter.
class QSplitter;

namespace sv {

// Gives the first pane of a two-pane splitter `size` pixels and the second the
// rest. The second pane is the one that takes the splitter's stretch, so before
// the window is laid out it only needs a size above 0, which would fold it away.
void SetFirstPaneSize(QSplitter& splitter, int size);

}  // namespace sv
