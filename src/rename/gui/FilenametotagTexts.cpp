// The window's step of the language pass.
#include "rename/gui/Filenametotag.h"

namespace sv {

void TfrmFNameTag::applyTexts() {
    // The window's table of texts comes with the texts of the renaming windows, the tag editor and the
    // duplicate finder; until then it keeps the English texts it was built with.
}

}  // namespace sv
