#include "platform/GridUndoHistory.h"

#include <algorithm>

namespace sv::platform {

void GridUndoHistory::record(UndoStep step) {
    if (step.empty())
        return;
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

void GridUndoHistory::trimToMax() {
    const int excess = count() - maxLevels_;
    if (excess <= 0)
        return;
    steps_.erase(steps_.begin(), steps_.begin() + excess);
    level_ = std::max(0, level_ - excess);
}

void GridUndoHistory::remap(const std::function<void(CellChange&)>& move) {
    std::vector<UndoStep> kept;
    int keptLevel = 0;
    for (int i = 0; i < count(); ++i) {
        UndoStep& step = steps_[static_cast<std::size_t>(i)];
        for (auto& change : step) move(change);
        std::erase_if(step, [](const CellChange& c) { return c.row < 0 || c.col < 0; });
        if (step.empty())
            continue;
        if (i < level_)
            ++keptLevel;
        kept.push_back(std::move(step));
    }
    steps_ = std::move(kept);
    level_ = keptLevel;
}

void GridUndoHistory::remapRows(const std::function<int(int)>& newRow) {
    remap([&](CellChange& c) { c.row = newRow(c.row); });
}

void GridUndoHistory::remapColumns(const std::function<int(int)>& newCol) {
    remap([&](CellChange& c) { c.col = newCol(c.col); });
}

}  // namespace sv::platform
