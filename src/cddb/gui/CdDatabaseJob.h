#pragma once
// The CD-database window's job: the disc's texts go into the files of the
// chosen catalog rows.
#include <string>
#include <vector>

namespace sv {

class ProgressJobView;

// `titles`: one per track; `disc`: artist, album, genre and year. The rows are
// the catalog view's selected rows, or the explorer's selected items.
void WriteCddbTagsJob(ProgressJobView& view, const std::vector<std::string>& titles,
                      const std::vector<std::string>& disc);

}  // namespace sv
