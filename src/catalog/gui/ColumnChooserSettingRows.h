#pragma once
// The column chooser's part in the settings: the catalog's visible columns.

namespace sv {

class TfrmColumns;

void RegisterColumnsSettings(TfrmColumns& window);

}  // namespace sv
