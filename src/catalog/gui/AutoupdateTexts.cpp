// The window's step of the language pass.
#include "catalog/gui/Autoupdate.h"

namespace sv {

void TfrmAutoUpdate::applyTexts() {
    // The window's table of texts comes with the texts of the small windows; until then it keeps the
    // English texts it was built with.
}

}  // namespace sv
