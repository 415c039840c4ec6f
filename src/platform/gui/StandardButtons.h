#pragma once
// The words of the standard buttons (OK, Cancel, Yes, No, Close) of the
// program's dialogs and message boxes, in the language chosen.
class QDialogButtonBox;
class QMessageBox;

namespace sv::platform {

void TitleStandardButtons(QDialogButtonBox& buttons);
void TitleStandardButtons(QMessageBox& box);

}  // namespace sv::platform
