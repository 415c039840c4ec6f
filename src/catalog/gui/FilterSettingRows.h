#pragma once
// The filter window's part in the settings: its block, and the catalog's colours once start-up has read it.

namespace sv {

class TfrmFilter;

void RegisterFilterSettings(TfrmFilter& window);

}  // namespace sv
