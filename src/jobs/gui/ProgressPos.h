#pragma once
// The worker of the threaded jobs: it runs the body the owning window handed
// over. The body reads files itself and hands every change of a window or
// grid to the user-interface thread through Synchronize.
#include <exception>
#include <functional>

#include "jobs/gui/Progress.h"
#include "lang/TextKey.h"
#include "platform/StringGrid.h"
#include "platform/gui/Thread.h"

namespace sv {

// The warning that the one file asked for is listed already.
void WarnAlreadyListed(QWidget* owner, const TextKey& text);

class ProgressPos : public platform::Thread {
  public:
    // Created suspended; the progress dialog resumes it when it is shown.
    explicit ProgressPos(WorkerJobBody body);
    ~ProgressPos() override;

    // Moves the dialog's bar when the whole-number percentage changes. The
    // worker does not wait for the bar: a round trip to the user-interface
    // thread at every percent would cost a short job more than its work.
    void SetPercent(int& position, int& last, int done, int total);

    // Runs on the worker at each new percentage, before the bar is told: a
    // test holds the worker there to act at a known point of the job.
    static inline std::function<void(ProgressPos&, int)> PercentReached;

    using platform::Thread::Synchronize;

    // Why the body stopped, when it failed; read once the worker has ended.
    std::exception_ptr Failure() const { return failure_; }

  protected:
    void Execute() override;

  private:
    void EndSteps();

    WorkerJobBody body_;
    std::exception_ptr failure_;
};

// Worker bodies that remove the selected rows of `sg`: from the catalog, view
// and master alike, or from two grids kept row for row (`selection` is the
// one whose selection names the rows).
void RemoveSelectedCatalogRows(ProgressPos& worker, platform::StringGrid& sg);
void RemoveSelectedPairedRows(ProgressPos& worker, const platform::StringGrid& selection,
                              platform::StringGrid& first, platform::StringGrid& second);

}  // namespace sv
