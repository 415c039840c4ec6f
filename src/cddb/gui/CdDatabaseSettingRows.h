#pragma once
// The CD database window's part in the settings: server, mail address and drive.

namespace sv {

class TfrmCDDB;

void RegisterCdDatabaseSettings(TfrmCDDB& window);

}  // namespace sv
