#pragma once
// The progress dialog as a timer job's body sees it: the steps, the item at
// hand, the caption counter and Cancel, the dropped-items phases, and the
// dialog itself for a body that asks a question or shows a message over it.
#include <string>

#include "jobs/AddDroppedFiles.h"
#include "jobs/TagWriteFailures.h"

namespace sv {

class TfrmProgress;

class ProgressJobView : public DropJobView {
  public:
    explicit ProgressJobView(TfrmProgress& dialog) : dialog_(dialog) {}

    void Step(int done, int total) override;
    void ShowItem(const std::string& text) override;
    void ShowCounter(int done, int total) override;
    bool Cancelled() const override;

    void BeginTagPhase() override;
    void ReportUnsupportedFile() override;
    void LetEventsThrough() override;
    void EndDropJob() override;

    TfrmProgress& Dialog() { return dialog_; }
    // One message over the dialog that lists the files whose tags could not
    // be written; nothing when every file took them.
    void ReportFailures(const TagWriteFailures& failures);

  private:
    TfrmProgress& dialog_;
    int position_ = 0;
    int last_ = 0;
    // The bar's percentage when the label last took an item; none yet.
    int itemShownAt_ = -1;
};

}  // namespace sv
