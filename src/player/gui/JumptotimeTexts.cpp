// The window's step of the language pass.
#include "player/gui/Jumptotime.h"

namespace sv {

void TfrmJumpToTime::applyTexts() {
    ApplyLanguage();
}

}  // namespace sv
