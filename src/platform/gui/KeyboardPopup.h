#pragma once
// Shift+F10 and the Menu key open the pop-up menu of a grid or list at its
// current cell, as a right click on that cell does: the view's pop-up handler
// is asked for it at the cell's middle, scrolled into sight first, and the
// menu opens on its first item. A view without a pop-up menu lets the keys pass.
class QAbstractItemView;

namespace sv::platform {

void OpenPopupByKeys(QAbstractItemView* view);

}  // namespace sv::platform
