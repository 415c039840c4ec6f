// The window's step of the language pass.
#include "rename/gui/Tagtracknum.h"

namespace sv {

void TfrmTagTrackNum::applyTexts() {
    // The window's table of texts comes with the texts of the small windows; until then it keeps the
    // English texts it was built with.
}

}  // namespace sv
