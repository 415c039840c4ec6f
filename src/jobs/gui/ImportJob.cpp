#include "jobs/gui/ImportJob.h"

#include <exception>

#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "platform/RowBlockArena.h"

namespace sv {

ImportRun RunImportJob(const std::string& caption, const std::string& text,
                       const std::function<void(const ReadStep& step)>& read) {
    // Nothing runs while another job does.
    ImportRun run;
    run.stopped = true;
    RunTimerJob(caption, text, [&](ProgressJobView& view) {
        ReadProgress progress(view);
        // Millions of rows of a few bytes each: their blocks come from large
        // mappings, as a catalog file's do, not a heap allocation each.
        const platform::RowBlockArena::Scope rowBlocks;
        try {
            read(progress.Steps());
            // Stop chosen as the last rows came in still leaves everything as it was.
            run.stopped = view.Cancelled();
        } catch (const ImportStopped&) {
            // The rows read so far are dropped by the starter.
        } catch (const std::exception& error) {
            run.stopped = false;
            run.failure = error.what();
        }
    });
    return run;
}

}  // namespace sv
