// The window's step of the language pass.
#include "exchange/gui/Find.h"

namespace sv {

void TfrmFind::applyTexts() {
    // The window's table of texts comes with the texts of the small windows; until then it keeps the
    // English texts it was built with.
}

}  // namespace sv
