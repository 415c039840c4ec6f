#pragma once
// The CD database hint's part in the settings: whether it shows again.

namespace sv {

class TfrmCDDBHint;

void RegisterCddbhintSettings(TfrmCDDBHint& window);

}  // namespace sv
