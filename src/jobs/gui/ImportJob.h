#pragma once
// An import that reads a file into rows aside, run as every long job runs:
// under the progress dialog, its bar following the reading, and Stop ending
// the reading at once. The starter puts the rows in place only when the file
// was read whole, so that a Stop or a failure leaves what they would have
// replaced as it was.
#include <functional>
#include <optional>
#include <string>

#include "jobs/ReadProgress.h"

namespace sv {

struct ImportRun {
    // Stop ended the reading (or another job was running): nothing to tell.
    bool stopped = false;
    // Why the reading failed, when it did.
    std::optional<std::string> failure;

    bool whole() const { return !stopped && !failure; }
};

// Runs `read` under the dialog, with the caption and the text under it;
// `read` tells its reading to the step it is given.
ImportRun RunImportJob(const std::string& caption, const std::string& text,
                       const std::function<void(const ReadStep& step)>& read);

}  // namespace sv
