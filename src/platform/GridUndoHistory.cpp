/*
 * Keeps undo levels in one vector with a position in it: steps below level_ are applied, those
 * from level_ on are undone and can be repeated. Recording cuts off the undone steps, and stepping
 * moves the position and hands out a pointer into the vector, good until the steps next change.
 * Whatever removes steps must also correct level_, or undo and redo would start from the wrong
 * step.
 */
#include "platform/GridUndoHistory.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace sv::platform {

// The sizes are stored in 32 bits, so longer texts are refused before anything is added.
void UndoStep::add(int col, int row, std::string_view before, std::string_view after) {
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    if (before.size() > kLimit || after.size() > kLimit)
        throw std::length_error("cell text too long for the undo history");
    // The offset must be taken before the texts are appended. Changing "ab" to "xyz" in an empty
    // step stores offset 0 and sizes 2 and 3.
    entries_.push_back({col, row, texts_.size(), static_cast<std::uint32_t>(before.size()),
                        static_cast<std::uint32_t>(after.size())});
    texts_ += before;
    texts_ += after;
}

// The returned views point into texts_, so a later add can leave them dangling.
UndoStep::Change UndoStep::operator[](std::size_t i) const {
    const Entry& e = entries_[i];
    const std::string_view texts(texts_);
    return {e.col, e.row, texts.substr(e.offset, e.beforeSize),
            texts.substr(e.offset + e.beforeSize, e.afterSize)};
}

std::size_t UndoStep::bytes() const {
    return texts_.capacity() + entries_.capacity() * sizeof(Entry);
}

void UndoStep::remap(const std::function<int(int)>& newCol, const std::function<int(int)>& newRow) {
    for (auto& e : entries_) {
        e.col = newCol(e.col);
        e.row = newRow(e.row);
    }
    // Texts of dropped changes stay in the buffer until the level goes.
    std::erase_if(entries_, [](const Entry& e) { return e.col < 0 || e.row < 0; });
}

void GridUndoHistory::record(UndoStep step) {
    if (step.empty())
        return;
    // With 5 levels of which 3 are applied, the last 2 go and the new step becomes the fourth.
    steps_.resize(static_cast<std::size_t>(level_));
    steps_.push_back(std::move(step));
    level_ = count();
    trimToMax();
}

void GridUndoHistory::clear() {
    steps_.clear();
    level_ = 0;
}

const UndoStep* GridUndoHistory::stepBack() {
    if (!canUndo())
        return nullptr;
    // Undo at level 3 returns step 2 and leaves level 2; redo then returns the same step 2 and
    // restores level 3.
    return &steps_[static_cast<std::size_t>(--level_)];
}

const UndoStep* GridUndoHistory::stepForward() {
    if (!canRedo())
        return nullptr;
    return &steps_[static_cast<std::size_t>(level_++)];
}

void GridUndoHistory::setMaxLevels(int levels) {
    maxLevels_ = std::max(1, levels);
    trimToMax();
}

// Counts the levels above the maximum first, then gives up further old ones while the rest hold
// too many bytes, stopping short of the newest.
void GridUndoHistory::trimToMax() {
    int excess = std::max(0, count() - maxLevels_);
    std::size_t bytes = 0;
    for (int i = excess; i < count(); ++i) bytes += steps_[static_cast<std::size_t>(i)].bytes();
    while (excess < count() - 1 && bytes > kMaxBytes)
        bytes -= steps_[static_cast<std::size_t>(excess++)].bytes();
    if (excess == 0)
        return;
    steps_.erase(steps_.begin(), steps_.begin() + excess);
    level_ = std::max(0, level_ - excess);
}

void GridUndoHistory::remap(const std::function<int(int)>& newCol, const std::function<int(int)>& newRow) {
    std::vector<UndoStep> kept;
    int keptLevel = 0;
    for (int i = 0; i < count(); ++i) {
        UndoStep& step = steps_[static_cast<std::size_t>(i)];
        // Counted before the step is remapped, so that changes about to be dropped are included.
        changesRemapped_ += step.size();
        step.remap(newCol, newRow);
        if (step.empty())
            continue;
        // Only surviving applied steps count: if one of 3 applied steps ends up empty, the level
        // becomes 2.
        if (i < level_)
            ++keptLevel;
        kept.push_back(std::move(step));
    }
    steps_ = std::move(kept);
    level_ = keptLevel;
}

void GridUndoHistory::remapRows(const std::function<int(int)>& newRow) {
    remap([](int c) { return c; }, newRow);
}

void GridUndoHistory::remapColumns(const std::function<int(int)>& newCol) {
    remap(newCol, [](int r) { return r; });
}

}  // namespace sv::platform
