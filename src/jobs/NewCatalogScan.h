#pragma once
// The new-catalog scan without its window: the folders it reads, the files of
// the ticked types in them, and one catalog row per file in the view `sg`.
// The window shows what the scan reports and lets pending messages run when
// the scan asks; that is the only moment Stop can reach it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CellTexts.h"
#include "platform/StringGrid.h"

namespace sv {

// Set by Stop, cleared when a scan starts, polled by the scan.
inline bool ScanStopped = false;

struct NewCatalogScanOptions {
    // The window's folder list, each ending with '/'.
    std::vector<std::string> folders{};
    bool includeSubfolders = false;
    bool scanAllDrives = false;
    // The mount points of the local disks, for scanAllDrives.
    std::vector<std::string> driveRoots{};
};

class NewCatalogScanView {
  public:
    virtual ~NewCatalogScanView() = default;
    // The phase and counter line, and the folder being read.
    virtual void showPhase(const std::string& text) = 0;
    virtual void showFolder(const std::string& folder) = 0;
    // While folders and files are listed the progress has no position.
    virtual void showListing(bool listing) = 0;
    // Whole percent of the files read; at most 101 times per scan.
    virtual void showPercent(int percent) = 0;
    virtual void processMessages() = 0;
};

// The view of a scan without a window (svtags, the benchmarks): shows nothing.
class SilentScanView : public NewCatalogScanView {
  public:
    void showPhase(const std::string&) override {}
    void showFolder(const std::string&) override {}
    void showListing(bool) override {}
    void showPercent(int) override {}
    void processMessages() override {}
};

// The folders to read, in reading order, each once: the listed folders as
// they stand, or sorted with their sub-folders, or with every folder of the
// local drives (the drive roots included). Sub-folders whose paths are too
// long to read are counted in `tooLongPaths`. What the walk read of the folders
// goes to `listed` when given.
std::vector<std::string> ScanFolderList(const NewCatalogScanOptions& options, NewCatalogScanView& view,
                                        int& tooLongPaths, FolderListings* listed = nullptr);

struct NewCatalogScanResult {
    // The row count the catalog is to have: one more than the rows read. A row
    // being read when Stop came lies beyond it.
    int rowCount = 1;
    // Folders and files passed over because their paths are too long to read.
    int tooLongPaths = 0;
};

// Fills rows 1, 2, ... of `sg` from the files of the enabled types (FileTypeEnabled).
NewCatalogScanResult ScanNewCatalog(platform::StringGrid& sg, const NewCatalogScanOptions& options,
                                    NewCatalogScanView& view, const CellFormat& format);

// "42% Scan complete - Sonvela" and "Sonvela - 42% Scan complete", from the
// language's "% Scan complete".
std::string ScanTitleText(int percent, std::string_view completeText);
std::string ScanTrayHint(int percent, std::string_view completeText);

// The view before a scan: no rows but one empty one, the catalog's columns,
// the column chooser's choice of shown columns.
void ResetCatalogForScan(platform::StringGrid& sg, const std::function<bool(int column)>& shown);

// The view after a scan: its row count (one empty row when nothing was
// found) and the header cells that say where the catalog came from: the first
// listed folder (none when only drives were scanned) and the sub-folder mark.
void FinishNewCatalogGrid(platform::StringGrid& sg, int rowCount,
                          const std::vector<std::string>& listedFolders, bool includeSubfolders);

}  // namespace sv
