#pragma once
// The rating job of the progress dialog: writes a rating into the files of
// the selected catalog rows.
#include "player/Ratings.h"

class QWidget;

namespace sv {

class TimerJobView;

// Rates the files of the catalog selection with `stars` stars; says how many
// took the rating and which kinds of file could not.
// The built-in player lets go of the file it plays for the write and comes
// back to the same second, playing or paused as before.
RatingOutcome RunSetRatingJob(TimerJobView& view, QWidget* owner, int stars);

}  // namespace sv
