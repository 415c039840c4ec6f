#pragma once
// State of the open catalog, read and set by every window that works on it.
#include <string>

#include "platform/StringGrid.h"

namespace sv {

// Path of the open catalog file; empty for an unnamed catalog.
inline std::string CatalogFileName;
// No changes that are not in the catalog file.
inline bool CatalogSaved = true;
// `sg` shows a subset of `sgtmp` and its ccMasterRow cells are valid.
inline bool Filtered = false;
// The explorer pane must be rebuilt before it is shown next.
inline bool ExplorerOutdated = false;
// Rows are added or removed in bulk: cell-change handling stands aside.
inline bool RemovingRows = false;
// The selection remembered by UnhideCatalogColumns for RehideCatalogColumns.
inline platform::StringGrid::SelectionState SavedCatalogSelection;
// Files are being dragged out of the catalog grid.
inline bool DragOutArmed = false;
inline bool CatalogDragActive = false;
// A play action owns the key or click: no cell editing.
inline bool SuppressCellEdit = false;

// The state of a program that has just started: no catalog file, nothing unsaved.
inline void ResetCatalogState() {
    CatalogFileName.clear();
    CatalogSaved = true;
    Filtered = false;
    ExplorerOutdated = false;
    RemovingRows = false;
    SavedCatalogSelection = {};
    DragOutArmed = false;
    CatalogDragActive = false;
    SuppressCellEdit = false;
}

inline void ResetDragFlags() {
    DragOutArmed = false;
    CatalogDragActive = false;
}

// RemovingRows for the life of a bulk change, cleared on every way out.
class RowsInBulk {
  public:
    RowsInBulk() { RemovingRows = true; }
    ~RowsInBulk() { RemovingRows = false; }
    RowsInBulk(const RowsInBulk&) = delete;
    RowsInBulk& operator=(const RowsInBulk&) = delete;
};

}  // namespace sv
