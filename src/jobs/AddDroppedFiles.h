#pragma once
// Adds the files and folders dropped on the catalog: the body of the timer job
// that a drop starts.
#include <string>
#include <vector>

#include "catalog/CellTexts.h"
#include "jobs/TimerJobView.h"
#include "platform/StringGrid.h"

namespace sv {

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
