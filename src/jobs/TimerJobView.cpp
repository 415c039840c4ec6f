/*
 * Builds the caption with its counter, such as 158 of 250.
 */
#include "jobs/TimerJobView.h"

namespace sv {

std::string CaptionCounterText(const std::string& caption, int done, int total) {
    return caption + " [" + std::to_string(done) + "/" + std::to_string(total) + "]";
}

}  // namespace sv
