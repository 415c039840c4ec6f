#include "jobs/gui/ImportJob.h"

#include <exception>

#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"

namespace sv {

ImportRun RunImportJob(const std::string& caption, const std::string& text,
                       const std::function<void(const ReadStep& step)>& read) {
    // Nothing runs while another job does.
    ImportRun run;
    run.stopped = true;
    RunTimerJob(caption, text, [&](ProgressJobView& view) {
        ReadProgress progress(view);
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
