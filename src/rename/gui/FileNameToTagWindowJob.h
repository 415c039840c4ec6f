#pragma once
// File Name to Tag's Apply job under the progress dialog.
namespace sv {

class ProgressJobView;
class TfrmFNameTag;

// Writes the window's tag cells into the listed files, and into the catalog
// rows they came from while "Refresh Tags in a Catalog" is ticked.
void ApplyFileNameTagsJob(ProgressJobView& view, TfrmFNameTag& window);

}  // namespace sv
