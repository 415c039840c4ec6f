#pragma once
// Bringing an open catalog in line with the disk, without its window: rows of
// missing files go, rows of files written since they were read are read again,
// and files of the source folder that no row lists yet are added. The window
// shows what the update reports; Stop reaches it between rows, files and folders.
#include <string>

#include "catalog/CellTexts.h"
#include "platform/StringGrid.h"

namespace sv {

// Set by Stop, cleared when an update starts, polled by the update.
inline bool UpdateStopped = false;

struct CatalogUpdateOptions {
    bool removeMissing = true;
    bool rereadChanged = true;
    bool addNew = true;
    // New files go after the last row rather than at their folder's place.
    bool addAtEnd = false;
};

struct CatalogUpdateCounts {
    int removed = 0;
    int updated = 0;
    int added = 0;
    // Folders and files passed over because their paths are too long to read;
    // the catalog does not change for them.
    int tooLongPaths = 0;
    bool any() const { return removed > 0 || updated > 0 || added > 0; }
};

class CatalogUpdateView {
  public:
    virtual ~CatalogUpdateView() = default;
    virtual void showPhase(const std::string& text) = 0;
    // Whole percent of the pass at hand; called when it changes.
    virtual void showPercent(int percent) = 0;
    // Once per row, file or folder: the window lets pending messages run (at
    // its own pace), which is how Stop arrives.
    virtual void processMessages() = 0;
};

// Runs the three passes on the view `sg` and the master `sgtmp`; `filtered`
// says that `sg` shows a subset whose ccMasterRow cells name master rows. The
// source folder and sub-folder mark are read from the view's header cells.
// An unfiltered view is copied into the master at the end.
CatalogUpdateCounts UpdateCatalog(platform::StringGrid& sg, platform::StringGrid& sgtmp, bool filtered,
                                  const CatalogUpdateOptions& options, const CellFormat& format,
                                  CatalogUpdateView& view);

// "Items Deleted: 2, Items Updated: 3, Items Added: 4" in the current language.
std::string CatalogUpdateSummary(const CatalogUpdateCounts& counts);

}  // namespace sv
