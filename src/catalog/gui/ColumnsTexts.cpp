// The window's step of the language pass.
#include "catalog/gui/Columns.h"

namespace sv {

void TfrmColumns::applyTexts() {
    // The window's table of texts comes with the texts of the options window and the column chooser; until
    // then it keeps the English texts it was built with.
}

}  // namespace sv
