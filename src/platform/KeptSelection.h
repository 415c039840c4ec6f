#pragma once
// A grid's selection held by what its rows show rather than by where they
// lie: taken before the grid is filled anew (another group of the catalog,
// a new list of results, rows read again) and given back after it, so that a
// command still acts on the files that were picked and on no other.
//
// A row is known by the texts of its key columns (a file's folder and name);
// rows showing the same texts are the same file and are picked together.
// Taking and giving back are linear in the rows: the keys are hashed, so a
// million rows picked in a million shown cost no search per row.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/StringGrid.h"

namespace sv::platform {

class KeptSelection {
  public:
    KeptSelection(const StringGrid& grid, std::vector<int> keyColumns);
    KeptSelection(const KeptSelection&) = delete;
    KeptSelection& operator=(const KeptSelection&) = delete;

    // Picks the rows of `grid` that show a kept file, over the kept columns,
    // and no other row; the current cell stays on its file where it is shown.
    // Where no kept file is shown, only the current cell is selected.
    void restoreTo(StringGrid& grid) const;

  private:
    void appendKey(const StringGrid& grid, int row, std::string& key) const;

    std::vector<int> keyColumns_;
    // The picked rows' keys one after another; the set views into it.
    std::string keys_;
    std::unordered_set<std::string_view> picked_;
    std::string currentKey_;
    int left_ = 0;
    int right_ = 0;
    int currentCol_ = 0;
};

}  // namespace sv::platform
