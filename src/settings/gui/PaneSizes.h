#pragma once
// Stored sizes on the desktop: the room they are bounded by, and pane sizes
// put back on a splitter.
#include "settings/SettingsStore.h"

class QSplitter;

namespace sv {

// All screens together; stored sizes beyond it are damage.
DesktopExtent CurrentDesktop();

// Gives the first pane of a two-pane splitter `size` pixels and the second the
// rest. The second pane is the one that takes the splitter's stretch, so before
// the window is laid out it only needs a size above 0, which would fold it away.
void SetFirstPaneSize(QSplitter& splitter, int size);
// The same for a splitter whose first pane takes the stretch: the last pane
// gets `size` pixels and the first the rest.
void SetLastPaneSize(QSplitter& splitter, int size);

}  // namespace sv
