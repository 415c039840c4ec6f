#pragma once
// The undo and redo levels of a grid. One level is one user action (an edit, a
// paste, a clear) and holds every cell it changed with the text before and after.
#include <functional>
#include <string>
#include <vector>

namespace sv::platform {

struct CellChange {
    int col = 0;
    int row = 0;
    std::string before;
    std::string after;
};

using UndoStep = std::vector<CellChange>;

class GridUndoHistory {
  public:
    static constexpr int kDefaultMaxLevels = 100;

    // A new level discards the levels that were undone; beyond the maximum the
    // oldest level goes.
    void record(UndoStep step);
    void clear();

    bool canUndo() const { return level_ > 0; }
    bool canRedo() const { return level_ < count(); }
    // The level to revert (apply `before`) or to repeat (apply `after`); the
    // current level moves. Null when there is none.
    const UndoStep* stepBack();
    const UndoStep* stepForward();

    // Levels applied, from 0 (nothing to undo) to count().
    int level() const { return level_; }
    int count() const { return static_cast<int>(steps_.size()); }
    int maxLevels() const { return maxLevels_; }
    void setMaxLevels(int levels);  // at least 1

    // Rows and columns move under recorded changes when the grid's shape
    // changes; a mapping to -1 drops the change (its cell is gone).
    void remapRows(const std::function<int(int)>& newRow);
    void remapColumns(const std::function<int(int)>& newCol);

  private:
    void remap(const std::function<void(CellChange&)>& move);
    void trimToMax();

    std::vector<UndoStep> steps_;
    int level_ = 0;
    int maxLevels_ = kDefaultMaxLevels;
};

}  // namespace sv::platform
