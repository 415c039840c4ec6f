#pragma once
// The CD database hint's part in the settings: whether it shows again.

namespace sv {

class TfrmCDDBHint;

void RegisterCddbHintSettings(TfrmCDDBHint& window);

}  // namespace sv
