// The window's step of the language pass.
#include "rename/gui/Symbreplace.h"

namespace sv {

void TfrmSymbReplace::applyTexts() {
    // The window's table of texts comes with the texts of the small windows; until then it keeps the
    // English texts it was built with.
}

}  // namespace sv
