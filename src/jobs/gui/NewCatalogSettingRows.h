#pragma once
// The new-catalog window's part in the settings: its folder list, the scan switches and the file types.

namespace sv {

class TfrmNewCatalog;

void RegisterNewCatalogSettings(TfrmNewCatalog& window);

}  // namespace sv
