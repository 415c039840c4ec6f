#pragma once
// The bodies of the timer jobs that save, add and fill catalog rows. They run
// on the user-interface thread; what they need of the progress dialog comes
// through TimerJobView, so they are tested without a window.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CellTexts.h"
#include "formats/records/FileTags.h"
#include "platform/StringGrid.h"

namespace sv {

class TimerJobView {
  public:
    virtual ~TimerJobView() = default;
    // After each item: the bar, then pending events (Cancel gets through here).
    virtual void Step(int done, int total) = 0;
    // The item at hand, under the caption.
    virtual void ShowItem(const std::string& text) = 0;
    // The caption followed by the count of items done.
    virtual void ShowCounter(int done, int total) = 0;
    virtual bool Cancelled() const = 0;
};

// A file whose tags were not written, and why: in the system's words where the
// system gave them, or the program's own (a type that takes no tags).
struct TagWriteFailure {
    std::string path;
    std::string reason;
    bool operator==(const TagWriteFailure&) const = default;
};

// Files whose tags were not written.
struct TagWriteFailures {
    std::vector<TagWriteFailure> files;
    bool empty() const { return files.empty(); }
    // Inside a catch block: notes `path` with the reason of the error in flight.
    void addCurrent(const std::string& path);
};

// The record takes the row's tag cells (Artist to Image Comment) and its rating text.
void CopyRowToTags(const platform::StringGrid& sg, int row, StructTags& tags);

// Writes the tag cells of every row of `sg` marked changed that differ from
// what its file holds into the file, and shows the row as the file then is,
// without the mark. A file that is missing, changed since the catalog read
// it (its date differs from the row's) or cannot be written keeps its row and
// mark and is listed; a file of a type these writes pass over gets its row
// back as the file holds it and is listed with the reason. The job goes on
// with the next row and stops after the row at hand when cancelled.
TagWriteFailures SaveCatalogTags(platform::StringGrid& sg, TimerJobView& view, const CellFormat& format);

// The reason a catalog write gives for a file whose date is not the row's.
inline constexpr const char* FileChangedSinceCatalogReason =
    "the file changed since the catalog read it; it was left unchanged (update the catalog to see what it "
    "holds now)";

// The one message that lists the files a save did not write, each with its reason.
std::string TagWriteFailureText(const TagWriteFailures& failures,
                                std::string_view heading = "The tags of these files were not written:");

// Caption counters are rewritten only this often, so large jobs do not spend
// their time painting the caption.
inline constexpr int CaptionCounterEvery = 79;

// "Scanning Tags... [158/250]"
std::string CaptionCounterText(const std::string& caption, int done, int total);

struct AddItemsRequest {
    const std::vector<std::string>* items = nullptr;
    // The first row to fill.
    int value = 1;
    // The rows go at the end of the catalog rather than below the selection.
    bool addInEnd = true;
};

// Inserts rows at `value` and fills one per file. After a cancel the inserted
// rows not filled are removed again, through `removeRows` unless the rows went
// at the end. The grid stays in its update state for the whole job.
void AddItemsToCatalog(platform::StringGrid& sg, const AddItemsRequest& request, const CellFormat& format,
                       TimerJobView& view, const std::function<void(int first, int count)>& removeRows);

// What adding dropped items needs of the dialog besides the steps: the list
// phase shows an endless bar and cannot be cancelled; the tag phase counts.
class DropJobView : public TimerJobView {
  public:
    virtual void BeginTagPhase() = 0;
    virtual void ReportUnsupportedFile() = 0;
    // Between folders of the list phase.
    virtual void LetEventsThrough() = 0;
    virtual void EndDropJob() = 0;
};

// Adds the dropped files that the program reads, then the audio files of the
// dropped folders and of every folder below them, at the end of the catalog.
// One dropped file of an unknown type is reported instead. Returns the number
// of dropped items, folders and files passed over because their paths are too
// long, for the starter to report once the rows are in.
int AddDroppedFiles(platform::StringGrid& sg, const std::vector<std::string>& dropped,
                    const CellFormat& format, DropJobView& view);

}  // namespace sv
