// The window's step of the language pass.
#include "settings/gui/Options.h"

namespace sv {

void TfrmOptions::applyTexts() {
    // The window's table of texts comes with the texts of the options window and the column chooser; until
    // then it keeps the English texts it was built with.
}

}  // namespace sv
