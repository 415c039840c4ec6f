#pragma once
// The undo and redo levels of a grid. One level is one user action (an edit, a
// paste, a clear) and holds every cell it changed with the text before and after.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

// The cells of one level, packed: clearing a whole catalog records a million
// cells, which must not cost a million pairs of std::string.
class UndoStep {
  public:
    struct Change {
        int col;
        int row;
        std::string_view before;
        std::string_view after;
    };

    void add(int col, int row, std::string_view before, std::string_view after);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Change operator[](std::size_t i) const;
    std::size_t bytes() const;

    // Moves every change to new indices; a mapping to -1 drops the change.
    void remap(const std::function<int(int)>& newCol, const std::function<int(int)>& newRow);

  private:
    struct Entry {
        int col;
        int row;
        std::size_t offset;  // `before` then `after` in texts_
        std::uint32_t beforeSize;
        std::uint32_t afterSize;
    };
    std::vector<Entry> entries_;
    std::string texts_;
};

class GridUndoHistory {
  public:
    static constexpr int kDefaultMaxLevels = 100;
    // Beyond this the oldest levels go even below the level limit; the newest stays.
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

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
    void setMaxLevels(int levels);  // at least 1

    // Rows and columns move under recorded changes when the grid's shape
    // changes; a mapping to -1 drops the change (its cell is gone).
    void remapRows(const std::function<int(int)>& newRow);
    void remapColumns(const std::function<int(int)>& newCol);
    // Recorded changes those moves have visited so far: the work a change of
    // shape costs, which must follow what it moves, not the history's size.
    std::uint64_t changesRemapped() const { return changesRemapped_; }

  private:
    void remap(const std::function<int(int)>& newCol, const std::function<int(int)>& newRow);
    void trimToMax();

    std::vector<UndoStep> steps_;
    int level_ = 0;
    int maxLevels_ = kDefaultMaxLevels;
    std::uint64_t changesRemapped_ = 0;
};

}  // namespace sv::platform
