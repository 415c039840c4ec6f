#pragma once
// The rating job of the progress dialog: writes a rating into the files of
// the selected catalog rows.
class QWidget;

namespace sv {

class TimerJobView;

// Rates the files of the catalog selection with `stars` stars.
// The built-in player lets go of the file it plays for the write and comes
// back to the same second, playing or paused as before.
void RunSetRatingJob(TimerJobView& view, QWidget* owner, int stars);

}  // namespace sv
