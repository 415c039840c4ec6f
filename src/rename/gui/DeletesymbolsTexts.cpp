// The window's step of the language pass.
#include "rename/gui/Deletesymbols.h"

namespace sv {

void TfrmSymbDel::applyTexts() {
    // The window's table of texts comes with the texts of the small windows; until then it keeps the
    // English texts it was built with.
}

}  // namespace sv
